/*
 * Builds the About box in three steps the constructor runs in order: buildControls creates the
 * widgets and their connections, applyTexts swaps the built-in texts for those of the language
 * file's frmAbout section, and placeControls sets fixed positions from twip coordinates. When the
 * translation credits need more room, placeControls grows the box to fit them. A double-click on
 * the icon, caught by the event filter, and Ctrl+D both lead to showDiagnosticReport, which copies
 * the report and shows it in a message. The link label opens the program's page through HelpMenu.
 */
#include "frmAbout.h"

#include "HelpMenu.h"
#include "LinkLabel.h"
#include "app/MainWindowApi.h"
#include "app/core/MainLayout.h"
#include "platform/gui/MessageService.h"
#include "settings/UiStrings.h"

#include <QAction>
#include <QClipboard>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace
{

// Both the dialog's object name and the language-file section of its texts.
const QString kSection = QStringLiteral("frmAbout");

QFont tahoma(qreal points, bool bold = false)
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, const QFont& font,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFont(font);
    l->setAlignment(align);
    return l;
}

} // namespace

frmAbout::frmAbout(MainWindowApi& main, DiagnosticReport::Program program, const Version& version, QWidget* parent)
    : QDialog(parent), m_main(main), m_program(std::move(program)), m_version(version)
{
    setObjectName(kSection);
    setWindowTitle(QStringLiteral("О программе"));
    // A fixed-size dialog with only a title and a close button, so it cannot be resized, minimised
    // or maximised.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFont(tahoma(8.25));
    // Texts are applied before placing, because placeControls measures the final credits text to
    // size lblTransl.
    buildControls();
    applyTexts();
    placeControls();
}

void frmAbout::buildControls()
{
    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    // The 96-pixel pixmap from applyTexts is stretched to whatever size the label is given.
    picIcon->setScaledContents(true);
    // QLabel has no double-click signal, so the dialog watches the icon's events itself.
    picIcon->installEventFilter(this);

    lblTitle = makeLabel(this, QStringLiteral("lblTitle"), QStringLiteral("Tonvik - Morse code translator"),
                         tahoma(8.25, true));
    // The title is drawn black whatever the palette would give.
    QPalette black = lblTitle->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    lblTitle->setPalette(black);
    lblVersion = makeLabel(this, QStringLiteral("lblVersion"), QStringLiteral("Version $"), tahoma(8.25));
    // The two languages at either end of one line.
    lblMIR = makeLabel(this, QStringLiteral("lblMIR"),
                       QStringLiteral("Сделано в России") + QString(14, u' ') + QStringLiteral("Made in Russia"),
                       tahoma(8.25), Qt::AlignHCenter | Qt::AlignTop);
    lblLexbind = makeLabel(this, QStringLiteral("lblLexbind"), QStringLiteral("Lexbind ") + LexbindVersion,
                           tahoma(8.25), Qt::AlignHCenter | Qt::AlignTop);

    // An etched rule: a white line with a grey one over it.
    Line1_0 = new QFrame(this);
    Line1_0->setObjectName(QStringLiteral("Line1(0)"));
    Line1_1 = new QFrame(this);
    Line1_1->setObjectName(QStringLiteral("Line1(1)"));
    // Each frame shows only its background, filled with its colour through the Window role.
    for (auto [line, colour] : {std::pair{Line1_0, QColor(Qt::white)}, std::pair{Line1_1, QColor(Qt::gray)}}) {
        line->setFrameShape(QFrame::NoFrame);
        line->setAutoFillBackground(true);
        QPalette pal = line->palette();
        pal.setColor(QPalette::Window, colour);
        line->setPalette(pal);
    }

    // The credits come later from applyTexts; word wrap lets placeControls ask for their height at
    // a given width.
    lblTransl = makeLabel(this, QStringLiteral("lblTransl"), QString(), tahoma(8.25), Qt::AlignHCenter | Qt::AlignTop);
    lblTransl->setWordWrap(true);

    lblWWW = new LinkLabel(QStringLiteral("WWW site. Online user support and software updates."), this);
    lblWWW->setObjectName(QStringLiteral("lblWWW"));
    // setFont replaces the underlined font the LinkLabel set for itself, so the underline is set
    // again here.
    QFont link = tahoma(9, true);
    link.setUnderline(true);
    lblWWW->setFont(link);
    lblWWW->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    connect(lblWWW, &LinkLabel::clicked, this, [this] { HelpMenu::openProgramPage(m_main, m_version); });

    QFont narrow;
    // setFamilies gives the fallback order; the first family present on the system is used.
    narrow.setFamilies({QStringLiteral("Arial Narrow"), QStringLiteral("Liberation Sans Narrow"),
                        QStringLiteral("Nimbus Sans Narrow"), QStringLiteral("DejaVu Sans Condensed")});
    narrow.setPointSizeF(11.25);
    narrow.setItalic(true);
    lblWHGW = makeLabel(this, QStringLiteral("lblWHGW"), QStringLiteral("“What hath God wrought” — 1844"), narrow);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setFont(tahoma(9.75, true));
    cmdOK->setDefault(true);
    // Enter presses the default button; Esc closes the dialog like the button does.
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    // The report the icon gives on a double-click, from the keyboard.
    auto* report = new QAction(this);
    report->setObjectName(QStringLiteral("actReport"));
    report->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    // The action belongs to the dialog, so Ctrl+D works while the dialog has focus.
    connect(report, &QAction::triggered, this, &frmAbout::showDiagnosticReport);
    addAction(report);
}

void frmAbout::applyTexts()
{
    // A key the language file lacks gives an empty string, and each control then keeps its
    // built-in text.
    const auto text = [this](const char* key) { return m_main.GetUiStr(QString::fromLatin1(key), kSection); };
    if (const QString t = text("Title"); !t.isEmpty())
        setWindowTitle(t);
    const QIcon icon(QStringLiteral(":/icons/app.svg"));
    // The pixmap is taken at the screen's pixel ratio, so the icon stays sharp on high-density
    // displays.
    picIcon->setPixmap(icon.pixmap(QSize(96, 96), devicePixelRatioF()));
    if (const QString t = text("lblTitle"); !t.isEmpty())
        lblTitle->setText(t);
    if (const QString t = text("lblVersion"); !t.isEmpty())
        lblVersion->setText(QString(t).replace(u'$', m_version.text()));
    const UiStrings strings(*m_main.context().settings, m_main.context().appDir);
    // CR LF line ends from the language file become LF, so each one is a single line break.
    lblTransl->setText(LangFileInfo(strings).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    if (const QString t = text("lblLexbind"); !t.isEmpty())
        lblLexbind->setText(QString(t).replace(u'$', LexbindVersion));
    if (const QString t = text("lblWWW"); !t.isEmpty())
        lblWWW->setText(t);
    if (const QString t = text("picIconName"); !t.isEmpty())
        picIcon->setAccessibleName(t);
    if (const QString t = text("picIconDesc"); !t.isEmpty())
        picIcon->setAccessibleDescription(t);
}

void frmAbout::placeControls()
{
    const double dpi = logicalDpiY();
    const auto place = [dpi](QWidget* w, int left, int top, int width, int height) {
        w->setGeometry(Twips::toPixels(QRect(left, top, width, height), dpi));
    };
    place(picIcon, 240, 240, 720, 720);
    place(lblTitle, 1140, 240, 4395, 360);
    place(lblVersion, 1140, 600, 4395, 225);
    place(lblMIR, 1080, 960, 4455, 255);
    place(lblLexbind, 120, 1320, 5535, 255);
    place(Line1_0, 105, 1560, 5535, 30);
    place(Line1_1, 90, 1560, 5550, 15);
    // The fixed heights of 2 and 1 pixels override the twip heights, keeping the rule thin at any
    // DPI. Raising Line1_1 puts the grey line over the top pixel of the white one.
    Line1_0->setFixedHeight(2);
    Line1_1->setFixedHeight(1);
    Line1_1->raise();
    place(lblTransl, 120, 1560, 5535, 615);

    // Credits longer than the designed three lines push the rest of the box down.
    const int designed = lblTransl->height();
    const int needed = lblTransl->heightForWidth(lblTransl->width());
    const int grow = std::max(0, needed - designed);
    lblTransl->setFixedHeight(designed + grow);
    place(lblWWW, 120, 2280, 5535, 255);
    place(lblWHGW, 120, 2520, 4215, 375);
    place(cmdOK, 4440, 2505, 1260, 345);
    // Everything below the credits moves down by the same amount, and the dialog's height grows by
    // it too.
    for (QWidget* w : {static_cast<QWidget*>(lblWWW), static_cast<QWidget*>(lblWHGW), static_cast<QWidget*>(cmdOK)})
        w->move(w->x(), w->y() + grow);
    setFixedSize(Twips::toPixels(5775, dpi), Twips::toPixels(2895, dpi) + grow);
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event)
{
    // The double-click is consumed; every other event gets the default handling.
    if (watched == picIcon && event->type() == QEvent::MouseButtonDblClick) {
        showDiagnosticReport();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmAbout::showDiagnosticReport()
{
    // The settings are read anew on each request, so changes made since the box opened show up.
    const QString report = DiagnosticReport::text(*m_main.context().settings, m_program);
    QGuiApplication::clipboard()->setText(report);
    m_main.context().messages->show(this, MessageService::Icon::Information, DiagnosticReport::title(m_version),
                                    DiagnosticReport::notice(report));
}
