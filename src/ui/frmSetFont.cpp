/*
 * Builds and runs the font window. The constructor lays out the name row, the font list, the
 * sample and the buttons, and fills the list with the installed families. It then copies the
 * active pane's name and size into the fields and replaces the built-in texts with looked-up UI
 * strings. Edits to the name, the size or a style switch each change only txtExample's font. apply
 * copies that font's family, styles and size onto both panes and stores the family and the size
 * text in the options section.
 */
#include "frmSetFont.h"

#include "app/MainWindowApi.h"
#include "core/FontSize.h"
#include "platform/gui/Fonts.h"
#include "settings/SettingsStore.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include <functional>

namespace {

// Serves both as the window's object name and as the section its UI strings are looked up in.
const QString kSection = QStringLiteral("frmSetFont");
const QString kOptions = QStringLiteral("options");

// Makes a checkable button that never becomes the default. Its own font shows the style it
// toggles, and its width is set to its height, so it comes out square.
QPushButton* makeStyleSwitch(QWidget* parent, const QString& name, const QString& caption,
                             const std::function<void(QFont&)>& style)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setCheckable(true);
    b->setAutoDefault(false);
    QFont f = b->font();
    style(f);
    b->setFont(f);
    b->setFixedWidth(b->sizeHint().height());
    return b;
}

// A caption of one character shows it as it is, "&" included.
QString plainCaption(const QString& text)
{
    // Only the first character is kept. Doubling "&" stops Qt from reading it as a mnemonic
    // marker, so a caption of "&" shows the character itself.
    return text.left(1).replace(u'&', QStringLiteral("&&"));
}

} // namespace

frmSetFont::frmSetFont(MainWindowApi& main, QWidget* parent) : QDialog(parent), m_main(main)
{
    setObjectName(kSection);
    setWindowTitle(QStringLiteral("Выбор шрифта"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    lstFonts = new QListWidget(this);
    lstFonts->setObjectName(QStringLiteral("lstFonts"));
    lstFonts->setSortingEnabled(true);
    // These defaults stay in the fields only when there is no active pane to copy from.
    txtFoNa = new QLineEdit(QStringLiteral("Courier New CYR"), this);
    txtFoNa->setObjectName(QStringLiteral("txtFoNa"));
    txtSize = new QLineEdit(QStringLiteral("10"), this);
    txtSize->setObjectName(QStringLiteral("txtSize"));
    // Leaves room for a size as wide as "0000,00", plus a 12-pixel margin.
    txtSize->setMaximumWidth(txtSize->fontMetrics().horizontalAdvance(QStringLiteral("0000,00")) + 12);
    chkBold = makeStyleSwitch(this, QStringLiteral("chkBold"), QStringLiteral("&Ж"), [](QFont& f) { f.setBold(true); });
    chkBold->setToolTip(QStringLiteral("Жирный текст"));
    chkItalic =
        makeStyleSwitch(this, QStringLiteral("chkItalic"), QStringLiteral("&К"), [](QFont& f) { f.setItalic(true); });
    chkItalic->setToolTip(QStringLiteral("Курсивный (наклонённый) текст"));
    chkUnderlined = makeStyleSwitch(this, QStringLiteral("chkUnderlined"), QStringLiteral("&Ч"),
                                    [](QFont& f) { f.setUnderline(true); });
    chkUnderlined->setToolTip(QStringLiteral("Подчёркнутый текст"));

    fraPreview = new QGroupBox(QStringLiteral("Пример текста с Вашими настройками:"), this);
    fraPreview->setObjectName(QStringLiteral("fraPreview"));
    txtExample = new QTextEdit(fraPreview);
    txtExample->setObjectName(QStringLiteral("txtExample"));
    txtExample->setReadOnly(true);
    txtExample->setAcceptRichText(false);
    txtExample->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The sample starts at 9.75 pt. When there is no active pane, it keeps this size until the
    // size field is edited.
    QFont sample(QStringLiteral("Courier New"));
    sample.setPointSizeF(9.75);
    txtExample->setFont(sample);
    setSampleText(QStringLiteral("WHAT HATH GOD WROUGHT\r\nПРОВЕРКА РУССКИХ БУКВ\r\n"));
    auto* preview = new QVBoxLayout(fraPreview);
    preview->addWidget(txtExample);

    cmdMain = new QPushButton(QStringLiteral("&Ок"), this);
    cmdMain->setObjectName(QStringLiteral("cmdMain"));
    cmdMain->setDefault(true);
    QFont bold = cmdMain->font();
    bold.setBold(true);
    cmdMain->setFont(bold);
    cmdCancel = new QPushButton(QStringLiteral("О&тмена"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(txtFoNa, 1);
    nameRow->addWidget(txtSize);
    nameRow->addWidget(chkBold);
    nameRow->addWidget(chkItalic);
    nameRow->addWidget(chkUnderlined);
    grid->addLayout(nameRow, 0, 0, 1, 2);
    grid->addWidget(lstFonts, 1, 0);
    grid->addWidget(fraPreview, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdMain);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 2, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    lstFonts->setMinimumWidth(lstFonts->fontMetrics().horizontalAdvance(QStringLiteral("Liberation Sans Narrow")) + 40);
    txtExample->setMinimumWidth(txtExample->fontMetrics().horizontalAdvance(u'W') * 36);
    // The window takes the layout's size hint and cannot be resized.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    // The name row stands above the list, which was made first; the sample only shows.
    QWidget* order[] = {txtFoNa, txtSize, chkBold, chkItalic, chkUnderlined, lstFonts, cmdMain, cmdCancel};
    // Chains neighbours pairwise, (0,1), (1,2) and so on, so the eight widgets need seven
    // setTabOrder calls.
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    txtExample->setFocusPolicy(Qt::NoFocus);

    // These connections are made before the pane's name and size are put into the fields. That
    // way, those setText calls reach nameChanged and sizeChanged and move the sample to the pane's
    // font.
    connect(lstFonts, &QListWidget::itemClicked, this, &frmSetFont::fontClicked);
    connect(txtFoNa, &QLineEdit::textChanged, this, &frmSetFont::nameChanged);
    connect(txtSize, &QLineEdit::textChanged, this, &frmSetFont::sizeChanged);
    // Pairs each style switch with the QFont setter it drives. Toggling copies the sample's font,
    // applies the setter and sets the font back, so the family, size and other styles are kept.
    const std::pair<QPushButton*, void (QFont::*)(bool)> styles[] = {
        {chkBold, &QFont::setBold}, {chkItalic, &QFont::setItalic}, {chkUnderlined, &QFont::setUnderline}};
    for (const auto& [button, setStyle] : styles) {
        connect(button, &QPushButton::toggled, this, [this, setStyle](bool on) {
            QFont f = txtExample->font();
            (f.*setStyle)(on);
            txtExample->setFont(f);
        });
    }
    connect(cmdMain, &QPushButton::clicked, this, &frmSetFont::apply);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::close);

    // Opening: each step stands on its own. On Linux the printer prints with the fonts the
    // desktop has, so the list offers those.
    lstFonts->addItems(QFontDatabase::families());
    // activePane may be null, and then the fields keep their defaults.
    if (const QPlainTextEdit* pane = m_main.activePane()) {
        txtFoNa->setText(pane->font().family());
        // Written with toText in the current locale, so sizeChanged reads it back through fromText
        // in the same locale.
        txtSize->setText(FontSize::toText(pane->font().pointSizeF(), QLocale()));
    }
    struct Row {
        const char* key;
        std::function<void(const QString&)> assign;
    };
    // Each key is looked up in kSection, and an empty result leaves the built-in text in place.
    // The same keys "chkbold", "chkitalic" and "chkUnderlined" feed both a tooltip and, through
    // plainCaption, the one-letter caption.
    const Row rows[] = {
        {"Title", [this](const QString& t) { setWindowTitle(t); }},
        {"frapreview", [this](const QString& t) { fraPreview->setTitle(t); }},
        {"chkbold", [this](const QString& t) { chkBold->setToolTip(t); }},
        {"chkitalic", [this](const QString& t) { chkItalic->setToolTip(t); }},
        {"chkUnderlined", [this](const QString& t) { chkUnderlined->setToolTip(t); }},
        {"chkbold", [this](const QString& t) { chkBold->setText(plainCaption(t)); }},
        {"chkitalic", [this](const QString& t) { chkItalic->setText(plainCaption(t)); }},
        {"chkUnderlined", [this](const QString& t) { chkUnderlined->setText(plainCaption(t)); }},
        {"whgw", [this](const QString& t) { setSampleText(t); }},
        {"cmdok", [this](const QString& t) { cmdMain->setText(t); }},
        {"cmdcancel", [this](const QString& t) { cmdCancel->setText(t); }},
        {"lstFontsName", [this](const QString& t) { lstFonts->setAccessibleName(t); }},
        {"txtFoNaName", [this](const QString& t) { txtFoNa->setAccessibleName(t); }},
        {"txtSizeName", [this](const QString& t) { txtSize->setAccessibleName(t); }},
        // The style switches show one letter; their names say the style.
        {"chkBoldName", [this](const QString& t) { chkBold->setAccessibleName(t); }},
        {"chkItalicName", [this](const QString& t) { chkItalic->setAccessibleName(t); }},
        {"chkUnderlinedName", [this](const QString& t) { chkUnderlined->setAccessibleName(t); }},
        {"txtExampleName", [this](const QString& t) { txtExample->setAccessibleName(t); }},
    };
    for (const Row& row : rows) {
        // The keys are plain ASCII, so a Latin-1 conversion is enough.
        const QString text = m_main.GetUiStr(QString::fromLatin1(row.key), kSection);
        if (!text.isEmpty())
            row.assign(text);
    }
}

// setPlainText replaces the blocks, so every block is centred again after each call.
// mergeBlockFormat changes only the alignment of the selected blocks.
void frmSetFont::setSampleText(const QString& text)
{
    txtExample->setPlainText(text);
    QTextCursor all(txtExample->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    all.mergeBlockFormat(centred);
}

void frmSetFont::fontClicked(QListWidgetItem* item)
{
    // A click that yields no item is ignored.
    if (!item)
        return;
    // The sample is updated directly. Setting the field may run nameChanged again through
    // textChanged, but a second run sets the same family, so the result does not change.
    nameChanged(item->text());
    txtFoNa->setText(item->text());
}

void frmSetFont::nameChanged(const QString& name)
{
    // Names that are empty or that fontIsAvailable rejects leave the sample at its last accepted
    // family. Half-typed names therefore change nothing.
    if (name.isEmpty() || !fontIsAvailable(name))
        return;
    QFont f = txtExample->font();
    f.setFamily(name);
    txtExample->setFont(f);
}

void frmSetFont::sizeChanged(const QString& text)
{
    // Text that fromText refuses is ignored, and the sample keeps its last valid size. For
    // example, "0.5" and "2000" fall outside 1..1638 and change nothing.
    const std::optional<double> size = FontSize::fromText(text, QLocale());
    if (!size)
        return;
    QFont f = txtExample->font();
    f.setPointSizeF(*size);
    txtExample->setFont(f);
}

void frmSetFont::apply()
{
    // The sample's font is taken as the window's whole state, whatever the fields show at this
    // moment.
    const QFont sample = txtExample->font();
    // Both panes are updated and null ones are skipped. Only family, bold, italic, size and
    // underline are copied, so the panes' other font attributes stay as they were.
    for (QPlainTextEdit* pane : {m_main.activePane(), m_main.passivePane()}) {
        if (!pane)
            continue;
        QFont f = pane->font();
        f.setFamily(sample.family());
        f.setBold(sample.bold());
        f.setItalic(sample.italic());
        f.setPointSizeF(sample.pointSizeF());
        f.setUnderline(sample.underline());
        pane->setFont(f);
    }
    SettingsStore& settings = *m_main.context().settings;
    // Only the family and the size are stored; the styles reach the panes but not the settings. If
    // the batch reports failure, the main window is asked to report unsaved settings.
    const bool stored = settings.batch([&] {
        settings.write(kOptions, QStringLiteral("FontN"), sample.family());
        // The size is stored as toText writes it in the current locale, the same form fromText
        // accepts on reading.
        settings.write(kOptions, QStringLiteral("FontS"), FontSize::toText(sample.pointSizeF(), QLocale()));
    });
    if (!stored)
        m_main.reportUnsavedSettings(MainWindowApi::Unsaved::Always);
}
