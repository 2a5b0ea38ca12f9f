/*
 * Builds and drives the translator's main window: two upper-case panes, a tool row with the
 * dictionary list and switches, and the menus. Focus chooses the active pane. Edits, the
 * dictionary choice, the reverse switch and the prosign switch all run IdTranslate. It upper-cases
 * both panes and applies the chosen dictionary to the active pane's text, then the prosign
 * dictionary. It writes the result into the passive pane by replacing only the span that changed.
 * readPane and writePane keep a per-pane record of text, document revision and upper-case state,
 * so an unchanged pane is not read again. For large texts, prepareTranslation can run the
 * dictionary pass on another thread, and writePane then adopts the document that thread built.
 */
#include "frmMain.h"

#include "Startup.h"
#include "PaneDocument.h"
#include "TextPane.h"
#include "about/HelpMenu.h"
#include "doc/gui/frmPrint.h"
#include "doc/gui/frmFindR.h"
#include "dict/frmDicMan.h"
#include "frmSplash.h"
#include "key/gui/KeyEmulator.h"
#include "platform/gui/BusyCursor.h"
#include "platform/gui/MessageService.h"
#include "platform/gui/QtTranslations.h"
#include "settings/SettingsStore.h"
#include "sound/gui/MorsePlayer.h"
#include "ui/frmSetFont.h"
#include "ui/frmSetts.h"
#include "translate/TextSpan.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <thread>

namespace {

// Used both as the window's object name and as the section under which its interface strings are
// looked up.
const QString kMain = QStringLiteral("frmMain");

// Error 62 and this description were never meant for the user.
bool isReportable(const ErrorRecord& e)
{
    // An unset record is not reported either, so showTranslationError can be called after every
    // translation.
    return e.isSet() && e.number != 62 && e.description != QStringLiteral("Control array element '32' doesn't exist");
}

QPlainTextEdit* makePane(QWidget* parent, const QString& name)
{
    // A TextPane, so whatever the user enters is upper-cased before it lands.
    auto* pane = new TextPane(parent);
    pane->setObjectName(name);
    // No wrapping to start with; setWrapLines switches both panes together afterwards.
    pane->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab goes on to the next control: without it the keyboard could not leave a pane.
    pane->setTabChangesFocus(true);
    // Both bars stay visible whatever the text, so a pane's viewport does not change size as lines
    // come and go.
    pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font(QStringLiteral("Courier New"));
    font.setPointSizeF(11.25);
    pane->setFont(font);
    pane->document()->setDocumentMargin(2);
    return pane;
}

QToolButton* makePictureButton(QWidget* parent, const QString& name, const QString& icon, bool checkable)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    // The icon comes from the resources by name: "revert" loads ":/icons/revert.svg".
    b->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(icon)));
    b->setCheckable(checkable);
    b->setAutoRaise(false);
    // Tab reaches the button but a click does not take the focus, so clicking it leaves the active
    // pane as it was.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

} // namespace

frmMain::frmMain(const AppContext& context, QWidget* parent)
    : QMainWindow(parent), m_ctx(context), m_strings(*context.settings, context.appDir)
{
    setObjectName(kMain);
    setWindowIcon(QIcon(QStringLiteral(":/icons/app.svg")));
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(9.75);
    setFont(font);
    setWindowTitle(QStringLiteral("Tonvik - [Untitled]"));
    // Controls come before the menus because buildMenus uses m_player's actions, which
    // buildControls creates.
    buildControls();
    buildMenus();
    connectDocumentCommands();
    const int dpi = logicalDpiY();
    // The designed window size of 10770 x 5010 twips, turned into pixels at the screen's vertical
    // DPI.
    resize(Twips::toPixels(10770, dpi), Twips::toPixels(5010, dpi));
    // Only a stored "1" turns wrapping on; a missing value reads as "0".
    setWrapLines(m_ctx.settings->read(QStringLiteral("options"), QStringLiteral("WrapLines"), QStringLiteral("0")) ==
                 QStringLiteral("1"));

    // The upper pane starts out active; the first FocusIn on a pane runs ActivatePane and may swap
    // the two.
    ActiveBox = txtTop;
    PassiveBox = txtBottom;
    // The upper pane is active until another gets the focus: only its arrow shows.
    optA->setVisible(false);

    tmrMClean = new QTimer(this);
    tmrMClean->setObjectName(QStringLiteral("tmrMClean"));
    tmrMClean->setInterval(30000);
    // Every 30 s the engine's loaded dictionary and cache are dropped; IdTranslate clears and
    // loads the dictionary itself each time, so the next translation still works.
    connect(tmrMClean, &QTimer::timeout, this, [this] {
        m_lex.ClearDic();
        m_lex.DropCache();
    });
    tmrMClean->start();

    tmrUnderstand = new QTimer(this);
    tmrUnderstand->setObjectName(QStringLiteral("tmrUnderstand"));
    tmrUnderstand->setTimerType(Qt::PreciseTimer);
    // Created after buildControls because it takes the key-emulator controls and the timer built
    // there.
    m_keyEmulator =
        std::make_unique<KeyEmulator>(*this, KeyEmulator::Controls{Key, txtWPM, sbWPM, chkEnableKey, tmrUnderstand});
    connect(m_keyEmulator.get(), &KeyEmulator::keyMoved, m_player, &MorsePlayer::keyMoved);
    connect(m_keyEmulator.get(), &KeyEmulator::enabledChanged, m_player, &MorsePlayer::keyEnabled);
    connect(m_player, &MorsePlayer::statusMessage, this, [this](const QString& t) { statusBar()->showMessage(t); });
}

// A translation made on another core while the active pane fills with an opened document.
struct frmMain::Prepared {
    mdlLexbind engine;
    QString text; // the passive pane's text after the chosen dictionary
    bool upper = false;
    std::unique_ptr<QTextDocument> document; // holding `text`
    // The worker reaches this object through a raw pointer, so the object must outlive it.
    std::thread worker;

    ~Prepared()
    {
        // Destroying a Prepared waits for its worker; resetting m_prepared can therefore block
        // until the thread has finished.
        if (worker.joinable())
            worker.join();
    }
};

frmMain::~frmMain() = default;

void frmMain::buildControls()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralArea"));
    setCentralWidget(central);
    // The central area's Resize events drive applyLayout through eventFilter.
    central->installEventFilter(this);

    // The upper pane lies directly in the central area, the lower one inside fraMorz, so
    // MainLayout gives txtBottom's geometry relative to the frame.
    txtTop = makePane(central, QStringLiteral("txtTop"));
    fraMorz = new QFrame(central);
    fraMorz->setObjectName(QStringLiteral("fraMorz"));
    fraMorz->setFrameShape(QFrame::NoFrame);

    lblDic = new QLabel(QStringLiteral("Dictionary:"), fraMorz);
    lblDic->setObjectName(QStringLiteral("lblDic"));
    cmbDic = new QComboBox(fraMorz);
    cmbDic->setObjectName(QStringLiteral("cmbDic"));
    cmbDic->setEditable(false);
    // A list box is named by its label (the box's own name is its chosen item), which has a
    // name without the colon.
    lblDic->setBuddy(cmbDic);
    chkRevert = makePictureButton(fraMorz, QStringLiteral("chkRevert"), QStringLiteral("revert"), true);
    // The checked state of this toggle reverses the direction chosen by the active pane (see
    // translationMode).
    chkRevert->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    cmdDic = makePictureButton(fraMorz, QStringLiteral("cmdDic"), QStringLiteral("dictionaries"), false);
    cmdDic->setToolTip(QStringLiteral("Edit or manage dictionaries"));
    connect(cmdDic, &QToolButton::clicked, this, [this] { frmDicMan::showModal(*this, this); });
    chkPros = makePictureButton(fraMorz, QStringLiteral("chkPros"), QStringLiteral("prosign"), true);
    // Starts checked, matching the checked mnuProsigns item; the two are kept alike by
    // prosignFromButton and prosignFromMenu.
    chkPros->setChecked(true);

    Line1 = new QFrame(fraMorz);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::VLine);
    Line1->setFrameShadow(QFrame::Sunken);
    chkEnableKey = new QCheckBox(fraMorz);
    chkEnableKey->setObjectName(QStringLiteral("chkEnableKey"));
    chkEnableKey->setLayoutDirection(Qt::RightToLeft);
    // The switch has no caption that could carry a mnemonic. Ctrl+M, as Ctrl+R of the reverse
    // switch, is no editing key on any desktop (X11 editors delete to the line end on Ctrl+K).
    chkEnableKey->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    Key = new QPushButton(QStringLiteral(".-"), fraMorz);
    Key->setObjectName(QStringLiteral("Key"));
    Key->setCheckable(true);
    // Stays disabled until the key emulator turns it on; paintPanes and ActivatePane look at this
    // state.
    Key->setEnabled(false);
    txtWPM = new QLineEdit(QStringLiteral("10"), fraMorz);
    txtWPM->setObjectName(QStringLiteral("txtWPM"));
    sbWPM = new QScrollBar(Qt::Vertical, fraMorz);
    sbWPM->setObjectName(QStringLiteral("sbWPM"));
    sbWPM->setRange(1, 300);
    sbWPM->setInvertedAppearance(true); // the up arrow raises the rate
    sbWPM->setInvertedControls(false);
    sbWPM->setSingleStep(1);
    sbWPM->setPageStep(1); // arrows and trough both move by one
    sbWPM->setValue(5);
    lblWPM = new QLabel(QStringLiteral("слов/мин"), fraMorz);
    lblWPM->setObjectName(QStringLiteral("lblWPM"));

    optA = new QLabel(fraMorz);
    optA->setObjectName(QStringLiteral("optA"));
    optB = new QLabel(fraMorz);
    optB->setObjectName(QStringLiteral("optB"));
    txtBottom = makePane(fraMorz, QStringLiteral("txtBottom"));

    const int dpi = logicalDpiY();
    const qreal ratio = devicePixelRatioF();
    for (auto [label, icon] :
         {std::pair{optA, QStringLiteral("arrow-up")}, std::pair{optB, QStringLiteral("arrow-down")}}) {
        // The arrow images are 4 px smaller than the 375-twip label: at 96 DPI that is 25 px,
        // giving 21 px.
        const int side = Twips::toPixels(375, dpi) - 4;
        QPixmap pm = QIcon(QStringLiteral(":/icons/%1.svg").arg(icon)).pixmap(QSize(side, side), ratio);
        label->setPixmap(pm);
        label->setAlignment(Qt::AlignCenter);
        label->setEnabled(true);
    }

    // The player asks for the rate through this lambda each time, so it always uses the current
    // scroll bar value.
    m_player = new MorsePlayer(*this, [this] { return sbWPM->value(); }, this);
    cmdPlay = m_player->makePlayButton(fraMorz);
    // Created last, it sits right of the rate box in the row and comes after it on Tab.
    QWidget::setTabOrder(txtWPM, cmdPlay);

    // The box's size hint then follows its longest name, which layoutToolRow uses to widen it.
    cmbDic->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    layoutToolRow();

    for (QWidget* w : {chkRevert, cmdDic, chkPros, cmdPlay})
        qobject_cast<QToolButton*>(w)->setIconSize(QSize(Twips::toPixels(375, dpi) - 6, Twips::toPixels(375, dpi) - 6));

    // The filter gives the Edit shortcuts priority over these three controls and turns a pane's
    // FocusIn into ActivatePane.
    txtTop->installEventFilter(this);
    txtBottom->installEventFilter(this);
    txtWPM->installEventFilter(this);
    connect(txtTop, &QPlainTextEdit::textChanged, this, &frmMain::paneTextChanged);
    connect(txtBottom, &QPlainTextEdit::textChanged, this, &frmMain::paneTextChanged);
    // clicked rather than toggled, so a setChecked from code does not start a translation.
    connect(chkRevert, &QToolButton::clicked, this, &frmMain::IdTranslate);
    // LoadDicList fills the box with signals blocked, so filling the list does not start a
    // translation from here.
    connect(cmbDic, &QComboBox::currentIndexChanged, this, &frmMain::IdTranslate);
    connect(chkPros, &QToolButton::clicked, this, &frmMain::prosignFromButton);
}

void frmMain::buildMenus()
{
    // The menu and its menu action get names, "mnuFile" and "mnuFileAction", so both can be found
    // by object name.
    auto addMenu = [this](const QString& name, const QString& text) {
        QMenu* m = menuBar()->addMenu(text);
        m->setObjectName(name);
        m->menuAction()->setObjectName(name + QStringLiteral("Action"));
        return m;
    };
    auto addItem = [this](QMenu* menu, const QString& name, const QString& text, const QKeySequence& shortcut = {},
                          bool enabled = false) {
        QAction* a = menu->addAction(text);
        a->setObjectName(name);
        a->setShortcut(shortcut);
        a->setShortcutContext(Qt::WindowShortcut);
        a->setEnabled(enabled);
        // Added to the window as well, so the shortcut works without the menu being open.
        addAction(a); // shortcuts work wherever the focus is in the window
        return a;
    };

    // Items whose commands are not part of this build are present and disabled.
    mnuFile = addMenu(QStringLiteral("mnuFile"), QStringLiteral("&Файл"));
    mnuFileNew =
        addItem(mnuFile, QStringLiteral("mnuFileNew"), QStringLiteral("&Создать"), QKeySequence(Qt::CTRL | Qt::Key_N));
    mnuFileOpen =
        addItem(mnuFile, QStringLiteral("mnuFileOpen"), QStringLiteral("&Открыть"), QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuFileSave = addItem(mnuFile, QStringLiteral("mnuFileSave"), QStringLiteral("Со&хранить"),
                          QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuFileSaveAs = addItem(mnuFile, QStringLiteral("mnuFileSaveAs"), QStringLiteral("Сохранить к&ак..."));
    // Printing is offered only when the context provides printers.
    mnuFilePrint = addItem(mnuFile, QStringLiteral("mnuFilePrint"), QStringLiteral("&Печать..."),
                           QKeySequence(Qt::CTRL | Qt::Key_P), m_ctx.printers != nullptr);
    connect(mnuFilePrint, &QAction::triggered, this, [this] { frmPrint(*this, this).exec(); });
    mnuFile->addAction(m_player->actExport);
    mnuFile->addSeparator();
    mnuFileExit = addItem(mnuFile, QStringLiteral("mnuFileExit"), QStringLiteral("&Выход"));

    mnuEdit = addMenu(QStringLiteral("mnuEdit"), QStringLiteral("&Правка"));
    mnuEditUndo = addItem(mnuEdit, QStringLiteral("mnuEditUndo"), QStringLiteral("&Отменить"),
                          QKeySequence(Qt::CTRL | Qt::Key_Z));
    mnuCut =
        addItem(mnuEdit, QStringLiteral("mnuCut"), QStringLiteral("&Вырезать"), QKeySequence(Qt::CTRL | Qt::Key_X));
    mnuCopy =
        addItem(mnuEdit, QStringLiteral("mnuCopy"), QStringLiteral("&Копировать"), QKeySequence(Qt::CTRL | Qt::Key_C));
    mnuPaste =
        addItem(mnuEdit, QStringLiteral("mnuPaste"), QStringLiteral("В&ставить"), QKeySequence(Qt::CTRL | Qt::Key_V));
    mnuEdit->addSeparator();
    mnuEditPasteDT = addItem(mnuEdit, QStringLiteral("mnuEditPasteDT"), QStringLiteral("Вставить &дату и время"));
    mnuEditFind = addItem(mnuEdit, QStringLiteral("mnuEditFind"), QStringLiteral("&Поиск/замена текста..."),
                          QKeySequence(Qt::CTRL | Qt::Key_F), true);
    connect(mnuEditFind, &QAction::triggered, this, [this] { frmFindR::showFor(*this); });
    mnuEditSelectall = addItem(mnuEdit, QStringLiteral("mnuEditSelectall"), QStringLiteral("В&ыделить весь текст"),
                               QKeySequence(Qt::CTRL | Qt::Key_A));
    mnuEdit->addSeparator();
    mnuViewOptions = addItem(mnuEdit, QStringLiteral("mnuViewOptions"), QStringLiteral("&Настройки..."), {}, true);
    connect(mnuViewOptions, &QAction::triggered, this, [this] {
        // The dialog is modal; once it closes, the player reads the settings again to pick up any
        // change.
        frmSetts window(*this, frmSetts::Mode::Normal, this);
        window.exec();
        m_player->readSettings();
    });

    mnuView = addMenu(QStringLiteral("mnuView"), QStringLiteral("&Вид"));
    mnuProsigns = addItem(mnuView, QStringLiteral("mnuProsigns"), QStringLiteral("&Специальные коды (prosigns)"),
                          QKeySequence(Qt::CTRL | Qt::Key_U), true);
    // Starts checked, matching chkPros.
    mnuProsigns->setCheckable(true);
    mnuProsigns->setChecked(true);
    connect(mnuProsigns, &QAction::triggered, this, &frmMain::prosignFromMenu);
    mnuDicMan = addItem(mnuView, QStringLiteral("mnuDicMan"), QStringLiteral("Dicman"), {}, true);
    connect(mnuDicMan, &QAction::triggered, this, [this] { frmDicMan::showModal(*this, this); });
    mnuViewSetFont = addItem(mnuView, QStringLiteral("mnuViewSetFont"), QStringLiteral("Выбор &шрифта..."), {}, true);
    connect(mnuViewSetFont, &QAction::triggered, this, [this] { frmSetFont(*this, this).exec(); });
    mnuViewWrap = addItem(mnuView, QStringLiteral("mnuViewWrap"), QStringLiteral("&Перенос строк"), {}, true);
    mnuViewWrap->setCheckable(true);
    // toggled, not triggered, so a setChecked from setWrapLines also reaches setWrapLines and
    // keeps the panes and the stored value in step.
    connect(mnuViewWrap, &QAction::toggled, this, &frmMain::setWrapLines);

    mnuSound = addMenu(QStringLiteral("mnuSound"), QStringLiteral("&Звук"));
    mnuSound->addActions({m_player->actPlay, m_player->actStop});
    // Also registered on the window, so their shortcuts work wherever the focus is.
    addActions({m_player->actPlay, m_player->actStop, m_player->actExport});

    mnuHelp = addMenu(QStringLiteral("mnuHelp"), QStringLiteral("&Справка"));
    mnuHelpHelp =
        addItem(mnuHelp, QStringLiteral("mnuHelpHelp"), QStringLiteral("&Справка"), QKeySequence(Qt::Key_F1), true);
    mnuPhpBB = addItem(mnuHelp, QStringLiteral("mnuPhpBB"), QStringLiteral("&Форум технической поддержки"), {}, true);
    mnuBug = addItem(mnuHelp, QStringLiteral("mnuBug"), QStringLiteral("Сообщить об о&шибке автору..."), {}, true);
    // Hidden; when shown it opens the same forum as mnuPhpBB.
    mnuBug->setVisible(false);
    mnuHelpAbout = addItem(mnuHelp, QStringLiteral("mnuHelpAbout"), QStringLiteral("&О программе"), {}, true);
    connect(mnuHelpHelp, &QAction::triggered, this, [this] { HelpMenu::showHelp(*this); });
    connect(mnuPhpBB, &QAction::triggered, this, [this] { HelpMenu::openForum(*this); });
    connect(mnuBug, &QAction::triggered, this, [this] { HelpMenu::openForum(*this); });
    connect(mnuHelpAbout, &QAction::triggered, this, [this] { HelpMenu::showAbout(*this, version); });
}

void frmMain::layoutToolRow()
{
    // The designed places, kept where a control's text fits; a control that needs more room
    // grows to its text and moves the rest of the row to the right.
    struct Slot {
        QWidget* widget;
        QRect twips;
        int needed; // pixels the control's content needs, 0 when the designed width is enough
    };
    // Each slot holds the designed place in twips and the width its content needs in pixels; a
    // value of 0 never widens the slot.
    const Slot row[] = {
        {lblDic, {0, 45, 975, 255}, lblDic->fontMetrics().horizontalAdvance(lblDic->text()) + 2},
        {cmbDic, {960, 0, 2175, 360}, cmbDic->sizeHint().width()},
        {chkRevert, {3120, 0, 375, 375}, 0},
        {cmdDic, {3480, 0, 375, 375}, 0},
        {chkPros, {3840, 0, 375, 375}, 0},
        {Line1, {4290, 0, 60, 360}, 0},
        {chkEnableKey, {4440, 0, 255, 375}, style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, chkEnableKey)},
        // A push button's size hint asks for a minimum width far beyond ".-".
        {Key, {4800, 0, 735, 375}, Key->fontMetrics().horizontalAdvance(Key->text()) + 12},
        {txtWPM, {5520, 0, 495, 360}, txtWPM->fontMetrics().horizontalAdvance(QStringLiteral("3000")) + 6},
        {sbWPM, {6000, 0, 255, 375}, 0},
    };
    const int dpi = logicalDpiY();
    int shift = 0;
    for (const Slot& slot : row) {
        // Each slot moves right by what earlier slots grew. At 96 DPI cmbDic's 2175 twips are 145
        // px; a size hint of 180 px adds 35 px to the shift of every later slot. A slot is never
        // made narrower than designed.
        QRect r = Twips::toPixels(slot.twips, dpi).translated(shift, 0);
        if (slot.needed > r.width()) {
            shift += slot.needed - r.width();
            r.setWidth(slot.needed);
        }
        slot.widget->setGeometry(r);
    }
    lblWPM->adjustSize();
    // The rate label sits at its designed 6360 twips plus the accumulated shift, 60 twips down.
    lblWPM->move(Twips::toPixels(6360, dpi) + shift, Twips::toPixels(60, dpi));
    // Play follows the rate it plays at.
    cmdPlay->setGeometry(lblWPM->geometry().right() + 1 + Twips::toPixels(120, dpi), 0, Twips::toPixels(375, dpi),
                         Twips::toPixels(375, dpi));

    // No control covers another: the row and a few lines of each pane stay in the window.
    const int gap = Twips::toPixels(105, dpi);
    const int arrow = Twips::toPixels(MainLayout::ArrowWidth, dpi);
    // The minimum width covers the row, a gap and the arrow width; the minimum height is 2400
    // twips, 160 px at 96 DPI.
    centralWidget()->setMinimumSize(cmdPlay->geometry().right() + 1 + gap + arrow, Twips::toPixels(2 * 1200, dpi));
}

void frmMain::reportUnsavedSettings(Unsaved when)
{
    // With OnceWhileFailing no warning is shown again while the store's savesDone count is the
    // same as at the last one; Always warns every time.
    if (when == Unsaved::OnceWhileFailing && m_unsavedReportedAt == m_ctx.settings->savesDone())
        return;
    m_unsavedReportedAt = m_ctx.settings->savesDone();
    QString text = GetUiStr(QStringLiteral("SettingsNotSaved"), kMain);
    // An empty interface string falls back to the built-in message.
    if (text.isEmpty())
        text = Startup::settingsNotSavedMessage();
    // Every "$" becomes the settings file name.
    text.replace(u'$', m_ctx.settings->fileName());
    // Before the window is visible (during start-up), the message has no parent.
    m_ctx.messages->show(isVisible() ? this : nullptr, MessageService::Icon::Warning, AppTitle, text);
}

void frmMain::setWrapLines(bool on)
{
    for (QPlainTextEdit* pane : {txtTop, txtBottom})
        pane->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    // When the menu item is out of step, checking it runs this again through toggled; that call
    // finds the item in step and goes on to the storing part.
    if (mnuViewWrap->isChecked() != on) {
        mnuViewWrap->setChecked(on); // runs this again, which stores nothing new
        return;
    }
    const QString stored = on ? QStringLiteral("1") : QStringLiteral("0");
    // The value is written only when it differs from the stored one, so a plain toggle back and
    // forth causes no extra save; a failed write always warns.
    if (m_ctx.settings->read(QStringLiteral("options"), QStringLiteral("WrapLines"), QStringLiteral("0")) != stored)
        if (!m_ctx.settings->write(QStringLiteral("options"), QStringLiteral("WrapLines"), stored))
            reportUnsavedSettings(Unsaved::Always);
}

void frmMain::place(QWidget* w, const QRect& twips)
{
    // Twips become pixels at the window's vertical DPI, edge by edge.
    w->setGeometry(Twips::toPixels(twips, logicalDpiY()));
}

QString frmMain::GetUiStr(const QString& What, const QString& Where) const
{
    return m_strings.GetUiStr(What, Where);
}

void frmMain::SetCaption(const QString& cap)
{
    // The title is the translated "Title" string followed by the caption in brackets.
    setWindowTitle(GetUiStr(QStringLiteral("Title"), kMain) + QStringLiteral(" - [") + cap + u']');
}

void frmMain::showDocumentCaption()
{
    // With no document name, the translated "UntitledFile" string stands in the brackets.
    SetCaption(fiNa.isEmpty() ? GetUiStr(QStringLiteral("UntitledFile"), kMain) : fiNa);
}

QString frmMain::GetDic(qint64 dn) const
{
    return m_dics.GetDic(dn);
}

QString frmMain::GetDn(qint64 dn) const
{
    return m_dics.GetDn(dn);
}

int frmMain::LoadDicList()
{
    // Dictionary names are numbered from 1; GetDic and GetDn take the same numbers.
    m_dics = DicList::read(*m_ctx.settings);
    // The blocker keeps clear and setCurrentIndex from sending currentIndexChanged, which would
    // start a translation for every change.
    const QSignalBlocker blocker(cmbDic);
    cmbDic->clear();
    for (int i = 1; i <= m_dics.count(); ++i)
        cmbDic->addItem(m_dics.names[i]);
    if (m_dics.count() > 0)
        cmbDic->setCurrentIndex(cmbDic->findText(m_dics.names[1], Qt::MatchExactly | Qt::MatchCaseSensitive));
    // The combo box may now need another width, which shifts the rest of the row.
    layoutToolRow();
    // Returns storedCount, not the number of listed names.
    return m_dics.storedCount;
}

int frmMain::ReloadDicList()
{
    // Filling the list sends no change of the chosen dictionary: the passive pane is brought
    // up to date here. An empty active pane has nothing to translate.
    const int count = LoadDicList();
    // A count of -1 skips the translation as well.
    if (count != -1 && !ActiveBox->toPlainText().isEmpty())
        IdTranslate();
    return count;
}

frmSplash* frmMain::Splash()
{
    // The splash window is created on first use and kept for the window's lifetime.
    if (!m_splash)
        m_splash = std::make_unique<frmSplash>();
    return m_splash.get();
}

QList<QWidget*> frmMain::keyEmulatorControls() const
{
    return {Line1, chkEnableKey, Key, txtWPM, sbWPM, lblWPM};
}

void frmMain::TranslateUI()
{
    // The splash window's title and step, also while it is hidden.
    try {
        QString version = GetUiStr(QStringLiteral("Label2"), QStringLiteral("frmsplash"));
        // Every "$" in the version line becomes the version text, for example 2.5.1.
        version.replace(u'$', this->version.text());
        Splash()->lblApp->setText(GetUiStr(QStringLiteral("Label1"), QStringLiteral("frmsplash")) + u'\n' + version);
    } catch (...) {
    }
    try {
        Splash()->SetStep(GetUiStr(QStringLiteral("Init"), QStringLiteral("StartupSteps")));
    } catch (...) {
    }

    struct Row {
        std::function<void(const QString&)> assign;
        const char* key;
    };
    auto caption = [](QAction* a) { return [a](const QString& t) { a->setText(t); }; };
    auto menuCaption = [](QMenu* m) { return [m](const QString& t) { m->setTitle(t); }; };
    auto accessibleName = [](QWidget* w) { return [w](const QString& t) { w->setAccessibleName(t); }; };
    const Row rows[] = {
        {[this](const QString& t) { lblDic->setText(t); }, "lblDic"},
        {[this](const QString& t) { setWindowTitle(t); }, "Title"},
        {[this](const QString& t) { cmdDic->setToolTip(t); }, "cmdDic"},
        {[this](const QString& t) { chkRevert->setToolTip(t); }, "chkRevert"},
        {menuCaption(mnuFile), "mnuFile"},
        {menuCaption(mnuEdit), "mnuEdit"},
        {menuCaption(mnuView), "mnuView"},
        {menuCaption(mnuSound), "mnuSound"},
        {menuCaption(mnuHelp), "mnuHelp"},
        {caption(mnuFileNew), "mnuFileNew"},
        {caption(mnuFileOpen), "mnuFileOpen"},
        {caption(mnuFileSave), "mnuFileSave"},
        {caption(mnuFileSaveAs), "mnuFileSaveAs"},
        {caption(mnuFilePrint), "mnuFilePrint"},
        {caption(mnuFileExit), "mnuFileExit"},
        {caption(mnuEditUndo), "mnuEditUndo"},
        {caption(mnuCut), "mnuCut"},
        {caption(mnuCopy), "mnuCopy"},
        {caption(mnuPaste), "mnuPaste"},
        {caption(mnuEditPasteDT), "mnuEditPasteDT"},
        {caption(mnuEditFind), "mnuEditFind"},
        {caption(mnuEditSelectall), "mnuEditSelectall"},
        {caption(mnuViewOptions), "mnuViewOptions"},
        {caption(mnuProsigns), "mnuProsigns"},
        {caption(mnuViewSetFont), "mnuViewSetFont"},
        {caption(mnuViewWrap), "mnuViewWrap"},
        {caption(mnuHelpHelp), "mnuHelpHelp"},
        {caption(mnuPhpBB), "mnuPhpBB"},
        {caption(mnuBug), "mnuBug"},
        {caption(mnuHelpAbout), "mnuHelpAbout"},
        {[this](const QString& t) { chkPros->setToolTip(t); }, "chkpros"},
        {caption(mnuDicMan), "mnudicman"},
        {[this](const QString& t) {
             lblWPM->setText(t);
             // The label is resized to its new text so layoutToolRow, run below, places the play
             // button after it.
             lblWPM->adjustSize();
         },
         "lblwpm"},
        {[this](const QString& t) { Key->setText(t); }, "cmdkey"},
        {[this](const QString& t) { chkEnableKey->setToolTip(t); }, "chkEnableKey"},
        {[this](const QString& t) { chkEnableKey->setAccessibleName(t); }, "chkEnableKeyName"},
        {[this](const QString& t) { Key->setAccessibleName(t); }, "KeyName"},
        {[this](const QString& t) { txtTop->setAccessibleName(t); }, "txtTopName"},
        {[this](const QString& t) { txtBottom->setAccessibleName(t); }, "txtBottomName"},
        {accessibleName(lblDic), "lblDicName"},
        {accessibleName(chkRevert), "chkRevertName"},
        {accessibleName(cmdDic), "cmdDicName"},
        {accessibleName(chkPros), "chkProsName"},
        {accessibleName(txtWPM), "txtWPMName"},
        {accessibleName(sbWPM), "sbWPMName"},
        {accessibleName(optA), "optAName"},
        {[this](const QString& t) { optA->setAccessibleDescription(t); }, "optADesc"},
        {accessibleName(optB), "optBName"},
        {[this](const QString& t) { optB->setAccessibleDescription(t); }, "optBDesc"},
    };
    // Each row stands on its own: one that fails leaves its control as it was.
    for (const Row& row : rows) {
        try {
            // The key is taken as written in the table and looked up in the frmMain section.
            row.assign(GetUiStr(QString::fromLatin1(row.key), kMain));
        } catch (...) {
        }
    }
    m_player->translateUI();
    // Qt's own dialog texts follow the chosen interface language.
    QtTranslations::load(m_strings.language());
    // Translated texts change widths, so the tool row is laid out again.
    layoutToolRow();
    if (m_keyEmulator)
        m_keyEmulator->describeCaption();
}

QPlainTextEdit* frmMain::morsePane() const
{
    // Forward translation writes its result into the passive pane, so the passive pane holds Morse
    // in forward mode and the active pane in backward mode.
    return translationMode() == mdlLexbind::ModeForward ? PassiveBox : ActiveBox;
}

QString frmMain::dictionaryFile() const
{
    try {
        // The list index is 0-based and dictionary numbers are 1-based; an empty list gives index
        // -1, so GetDic(0), and a failure gives an empty name.
        return m_dics.GetDic(cmbDic->currentIndex() + 1);
    } catch (...) {
        return {};
    }
}

bool frmMain::prosignsOn() const
{
    return chkPros->isChecked();
}

void frmMain::setActiveColor(quint32 bgr)
{
    // The colour is kept in BGR order and the panes are painted with it at once.
    ActiveColor = bgr;
    paintPanes();
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    // The Edit menu's shortcuts win over the panes' own, so both panes and every other
    // control get the same commands.
    if (event->type() == QEvent::ShortcutOverride && (watched == txtTop || watched == txtBottom || watched == txtWPM) &&
        isEditShortcut(static_cast<QKeyEvent*>(event))) {
        // Ignoring the override while handling it means the pane does not take the key, so the
        // window's action for it fires instead.
        event->ignore();
        return true;
    }
    // A pane that gets the focus becomes the active one.
    if (event->type() == QEvent::FocusIn && (watched == txtTop || watched == txtBottom))
        ActivatePane(static_cast<QPlainTextEdit*>(watched));
    else if (event->type() == QEvent::Resize && watched == centralWidget())
        applyLayout();
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::ActivatePane(QPlainTextEdit* pane)
{
    ActiveBox = pane;
    PassiveBox = pane == txtTop ? txtBottom : txtTop;
    // The down arrow shows while the upper pane is active and the up arrow while the lower one is.
    optB->setVisible(pane == txtTop);
    optA->setVisible(pane != txtTop);
    paintPanes();
    // With keying on, the focus goes on to Key, so clicking a pane only chooses it.
    if (Key->isEnabled())
        Key->setFocus(Qt::OtherFocusReason);
}

void frmMain::paintPanes()
{
    auto paint = [](QPlainTextEdit* p, const QColor& c) {
        QPalette pal = p->palette();
        pal.setColor(QPalette::Base, c);
        p->setPalette(pal);
    };
    const QColor window = QApplication::palette().color(QPalette::Base);
    // Without keying, only the active pane is painted, in the normal base colour.
    if (!Key->isEnabled()) {
        paint(ActiveBox, window);
        return;
    }
    paint(ActiveBox, colorFromBgr(ActiveColor));
    paint(PassiveBox, window);
}

void frmMain::applyLayout()
{
    const int dpi = logicalDpiY();
    const QSize inner = centralWidget()->size();
    // Pixels become twips for the layout rule: 718 px at 96 DPI give 10770 twips.
    m_layout =
        MainLayout::apply(Twips::fromPixels(inner.width(), dpi), Twips::fromPixels(inner.height(), dpi), m_layout);
    // A step the rule did not reach leaves its controls where they were, as in a window too low
    // for them.
    if (m_layout.stepsDone >= 1)
        place(txtTop, m_layout.txtTop);
    if (m_layout.stepsDone >= 2)
        place(fraMorz, m_layout.fraMorz);
    if (m_layout.stepsDone >= 3) {
        place(optA, m_layout.optA);
        place(optB, m_layout.optB);
    }
    if (m_layout.stepsDone >= 4)
        place(txtBottom, m_layout.txtBottom);
}

void frmMain::paneTextChanged()
{
    // Also fires for writes made by IdTranslate itself; the IsTranslating flag then makes the
    // nested call return at once.
    IsChanged = true;
    IdTranslate();
}

namespace {

// The pane's text as it stands, with line feeds between its lines: toPlainText() would also
// turn no-break spaces into spaces and line separators into line feeds.
QString rawPaneText(const QTextDocument* doc)
{
    // toRawText keeps every character as it is, with U+2029 between blocks.
    QString text = doc->toRawText();
    QChar* chars = text.data();
    const QStringView view(text);
    // Each block separator becomes a line feed: "AB" U+2029 "C" gives "AB\nC".
    for (qsizetype at = view.indexOf(QChar::ParagraphSeparator); at >= 0;
         at = view.indexOf(QChar::ParagraphSeparator, at + 1))
        chars[at] = u'\n';
    return text;
}

bool isUpper(QStringView text)
{
    // Morse and Latin text is checked in blocks the compiler vectorises, then a character at a
    // time; from the first other character on, Qt's upper-casing decides (it also maps a
    // character to several, as "ß" to "SS").
    constexpr qsizetype kBlock = 256;
    const char16_t* chars = text.utf16();
    qsizetype i = 0;
    for (; i + kBlock <= text.size(); i += kBlock) {
        unsigned other = 0;
        for (qsizetype k = 0; k < kBlock; ++k) {
            const char16_t c = chars[i + k];
            // Flags any non-ASCII character and any a to z; below 'a' the unsigned subtraction
            // wraps to a large value, so one comparison checks the range without a branch.
            other |= unsigned(c >= 0x80) | unsigned(char16_t(c - u'a') < 26);
        }
        // The first block with a flagged character is checked again a character at a time from its
        // start.
        if (other)
            break;
    }
    for (; i < text.size(); ++i) {
        const char16_t c = chars[i];
        if (c >= 0x80) {
            const QString rest = text.mid(i).toString();
            // From the first non-ASCII character on, the rest is compared with its own upper-case
            // form.
            return rest.toUpper() == rest;
        }
        if (c >= u'a' && c <= u'z')
            return false;
    }
    // Text without lower-case letters, the empty text included, counts as upper case.
    return true;
}

} // namespace

const frmMain::PaneText& frmMain::readPane(QPlainTextEdit* pane)
{
    // Slot 0 belongs to the upper pane and slot 1 to the lower one.
    PaneText& known = m_paneTexts[pane == txtTop ? 0 : 1];
    const QTextDocument* doc = pane->document();
    // Every edit raises the document's revision, so the same document with the same revision has
    // the same text.
    if (known.document == doc && known.revision == doc->revision())
        return known;
    const QString now = rawPaneText(doc);
    if (known.document == doc && known.upper) {
        // Only what changed since the last reading can hold lower case.
        const TextSpan::Change c = TextSpan::difference(known.text, now);
        // Only the changed span is checked: "ABC" read before, "ABxC" now gives prefix 2 and
        // suffix 1, so just "x" is tested, which gives false.
        known.upper = isUpper(QStringView(now).mid(c.prefix, now.size() - c.prefix - c.suffix));
    } else {
        // A new document, or text that already held lower case, is checked in full.
        known.upper = isUpper(now);
    }
    known.document = pane->document();
    known.revision = doc->revision();
    known.text = now;
    return known;
}

void frmMain::writePane(QPlainTextEdit* pane, const QString& text, bool keepUndo)
{
    if (adoptPrepared(pane, text))
        return;
    // A copy, because the record it comes from is overwritten at the end.
    const PaneText before = readPane(pane);
    const QString& old = before.text;
    const TextSpan::Change change = TextSpan::difference(old, text);
    // Identical text writes nothing, so the revision stays the same and textChanged does not fire.
    if (old.size() == text.size() && change.prefix + change.suffix == old.size())
        return;
    // Only the middle part is replaced: "ABC" to "AXC" gives prefix 1 and suffix 1, so the range 1
    // to 2 becomes "X".
    const QString inserted = text.mid(change.prefix, text.size() - change.prefix - change.suffix);

    QTextDocument* doc = pane->document();
    // Turning undo off also clears the pane's undo history; a translation written this way cannot
    // be undone.
    if (!keepUndo)
        doc->setUndoRedoEnabled(false);
    QTextCursor c(doc);
    if (keepUndo)
        c.joinPreviousEditBlock(); // the change belongs to the edit that caused it
    else
        c.beginEditBlock();
    c.setPosition(static_cast<int>(change.prefix));
    c.setPosition(static_cast<int>(old.size() - change.suffix), QTextCursor::KeepAnchor);
    c.insertText(inserted);
    c.endEditBlock();
    if (!keepUndo)
        doc->setUndoRedoEnabled(true);

    PaneText& known = m_paneTexts[pane == txtTop ? 0 : 1];
    known.document = doc;
    // characterCount includes the final paragraph separator, hence the minus 1. If the document's
    // length differs from the text, revision -1 forces the next readPane to read it again.
    known.revision = doc->characterCount() - 1 == text.size() ? doc->revision() : -1;
    known.text = text;
    // The unchanged parts keep their state, so the pane is still upper case only if it was before
    // and the inserted span is too.
    known.upper = before.upper && isUpper(inserted);
}

bool frmMain::adoptPrepared(QPlainTextEdit* pane, const QString& text)
{
    // Adopts only when the worker has finished and built a document, the target is the passive
    // pane, and the text shares the prepared string's buffer. This is an identity test, not a
    // comparison of contents.
    if (!m_prepared || m_prepared->worker.joinable() || !m_prepared->document || pane != PassiveBox ||
        text.size() != m_prepared->text.size() || text.constData() != m_prepared->text.constData())
        return false;
    // The document moves into the pane, leaving m_prepared->document empty, so a second call
    // cannot adopt it again.
    PaneDocument::adopt(pane, std::move(m_prepared->document));
    PaneText& known = m_paneTexts[pane == txtTop ? 0 : 1];
    known.document = pane->document();
    known.revision = pane->document()->revision();
    known.text = text;
    known.upper = m_prepared->upper;
    return true;
}

void frmMain::upperCasePane(QPlainTextEdit* pane)
{
    const PaneText& known = readPane(pane);
    // An upper-case pane is left alone, so no write and no textChanged follow.
    if (known.upper)
        return;
    const QString upper = known.text.toUpper();
    // The active pane's change joins the user's edit in its undo history; the passive pane's is
    // not undoable.
    writePane(pane, upper, pane == ActiveBox);
    // writePane would keep the flag false because the text before was not upper case, so it is set
    // again from the result.
    m_paneTexts[pane == txtTop ? 0 : 1].upper = isUpper(upper);
}

void frmMain::showCaretLineInPassive()
{
    const QTextDocument* doc = PassiveBox->document();
    // Shows the passive line with the same number as the active caret's line, clamped to the
    // passive pane's last line.
    const QTextBlock line =
        doc->findBlockByNumber(std::min(ActiveBox->textCursor().blockNumber(), doc->blockCount() - 1));
    // The scroll bar counts layout lines, so a wrapped line is shown from its first row.
    QScrollBar* bar = PassiveBox->verticalScrollBar();
    const int first = line.firstLineNumber();
    const int last = first + std::max(1, line.lineCount()) - 1;
    // Scrolls only when the line is out of view. Page 10, value 0 and a line on rows 12 and 13
    // give min(12, 4) = 4, so the line's last row ends up at the bottom.
    if (first < bar->value())
        bar->setValue(first);
    else if (last >= bar->value() + bar->pageStep())
        bar->setValue(std::min(first, last - bar->pageStep() + 1));
}

int frmMain::translationMode() const
{
    // Forward when the upper pane is active without reversing, or the lower pane with reversing;
    // the other two cases are backward.
    return (ActiveBox == txtTop) != chkRevert->isChecked() ? mdlLexbind::ModeForward : mdlLexbind::ModeBackward;
}

void frmMain::prepareTranslation(const QString& text)
{
    // Dropping the old preparation waits for its worker.
    m_prepared.reset();
    // A shorter document fills its panes in a few milliseconds anyway.
    if (text.size() < 128 * 1024 || std::thread::hardware_concurrency() < 2)
        return;
    QString dictionary;
    try {
        dictionary = m_dics.GetDic(cmbDic->currentIndex() + 1);
    } catch (...) {
        // A dictionary that cannot be named leaves nothing prepared.
        return; // the translation reports it
    }
    const QString prosigns = m_ctx.appDir + QStringLiteral("/pros.dic");
    const bool withProsigns = mnuProsigns->isChecked() && mdlLexbind::DicFileExists(prosigns);
    const int mode = translationMode();
    auto prepared = std::make_unique<Prepared>();
    Prepared* p = prepared.get();
    // The worker gets copies of everything it uses. p stays valid because Prepared waits for the
    // thread when destroyed. The document is built for the window's own thread.
    p->worker = std::thread([p, text, dictionary, prosigns, withProsigns, mode, owner = thread()] {
        try {
            // IdTranslate's steps; what the engine remembers of them serves IdTranslate.
            p->engine.LoadDic(dictionary);
            p->text = p->engine.ApplyDic(text, mode);
            if (withProsigns) {
                p->engine.ClearDic();
                p->engine.LoadDic(prosigns);
                p->engine.ApplyDic(p->text, mdlLexbind::ModeForward);
            }
            // The upper-case state is worked out here, so adoptPrepared need not scan the text.
            p->upper = isUpper(p->text);
            p->document = PaneDocument::build(p->text, owner);
        } catch (...) {
            // Nothing prepared: the translation does all the work itself.
        }
    });
    m_prepared = std::move(prepared);
}

void frmMain::IdTranslate()
{
    // Writing the panes fires textChanged, which calls this again; the flag turns that nested call
    // into nothing.
    if (IsTranslating)
        return;
    IsTranslating = true;
    // An error is kept until the busy cursor is gone and the flag is cleared, and shown only then.
    ErrorRecord pending;
    {
        BusyCursor busy;
        try {
            // The caret is saved because upper-casing and translating rewrite the panes.
            const int caret = ActiveBox->textCursor().selectionStart();
            upperCasePane(txtTop);
            upperCasePane(txtBottom);
            const int mode = translationMode();

            m_lex.ClearDic();
            // The list index is 0-based and dictionary numbers are 1-based.
            pending = m_lex.LoadDic(m_dics.GetDic(cmbDic->currentIndex() + 1));
            if (m_prepared) {
                // Waits for the worker, so both the engine and the document it built are complete
                // before they are used.
                m_prepared->worker.join();
                m_lex.TakeCache(m_prepared->engine);
            }
            writePane(PassiveBox, m_lex.ApplyDic(QString(readPane(ActiveBox).text), mode), false);

            // The prosign pass always runs forward, over what the first pass put into the passive
            // pane.
            if (mnuProsigns->isChecked()) {
                const QString pros = m_ctx.appDir + QStringLiteral("/pros.dic");
                if (mdlLexbind::DicFileExists(pros)) {
                    m_lex.ClearDic();
                    pending = m_lex.LoadDic(pros);
                    writePane(PassiveBox, m_lex.ApplyDic(QString(readPane(PassiveBox).text), mdlLexbind::ModeForward),
                              false);
                } else {
                    m_ctx.messages->show(this, MessageService::Icon::Warning, AppTitle,
                                         GetUiStr(QStringLiteral("CantFindProsDic"), kMain));
                    // A missing prosign file warns once and turns both switches off, so later
                    // translations do not warn again.
                    switchProsignsOff();
                }
            }

            QTextCursor c = ActiveBox->textCursor();
            // The caret goes back to its old position, limited to the document's last position,
            // since characterCount includes the final separator.
            c.setPosition(std::min(caret, ActiveBox->document()->characterCount() - 1));
            ActiveBox->setTextCursor(c);
            showCaretLineInPassive();
        } catch (const TonvikError& e) {
            pending = e.record();
            // The passive pane was not written: it keeps what it showed.
            if (pending.number == mdlLexbind::ErrTooLarge) {
                try {
                    const QString text = GetUiStr(QStringLiteral("TranslationTooLarge"), kMain);
                    if (!text.isEmpty())
                        pending.description = text;
                } catch (...) {
                }
            }
        } catch (const std::exception& e) {
            // Other standard exceptions are reported under PathFileAccess with their own text.
            pending = {ErrorNumbers::PathFileAccess, AppTitle, QString::fromLocal8Bit(e.what())};
        }
    }
    // Any preparation is used up or no longer fits the panes, so it is dropped, waiting for its
    // thread if needed.
    m_prepared.reset();
    IsTranslating = false;
    showTranslationError(pending);
}

void frmMain::showTranslationError(const ErrorRecord& error)
{
    if (isReportable(error))
        m_ctx.messages->show(this, MessageService::Icon::Warning, AppTitle, error.description);
}

void frmMain::switchProsignsOff()
{
    // Both switches show the pass as off; the menu item stays usable to try again.
    const bool wasSyncing = IsSyncingPros;
    // The flag makes the two sync handlers return if either is reached while the switches are
    // being set.
    IsSyncingPros = true;
    chkPros->setChecked(false);
    mnuProsigns->setChecked(false);
    // The button stays off until something enables it again.
    chkPros->setEnabled(false);
    IsSyncingPros = wasSyncing;
}

void frmMain::prosignFromButton()
{
    if (IsSyncingPros)
        return;
    IsSyncingPros = true;
    // The menu item follows the button; setChecked on the action does not emit triggered, so
    // prosignFromMenu is not run.
    mnuProsigns->setChecked(chkPros->isChecked());
    IdTranslate();
    IsSyncingPros = false;
}

void frmMain::prosignFromMenu()
{
    if (IsSyncingPros)
        return;
    IsSyncingPros = true;
    // The action has already reversed its own check mark.
    chkPros->setChecked(mnuProsigns->isChecked());
    IdTranslate();
    IsSyncingPros = false;
}
