/*
 * Teletext viewer panel of the window: a page number entry with toggle buttons, the page view, a
 * grid of eight buttons and a status bar. It follows the window's scan signals and receives the
 * decoder's callbacks as a listener. Those callbacks are passed on to the panel's thread with
 * queued calls before they touch any widget. onShow_ is the page on show: ShowPage sets it,
 * updates the entry and composes it from the window's store. follow_ holds the subtitle and
 * newsflash follow state, and history_ records each page that could be composed. Keys, wheel
 * turns, back/forward mouse buttons and the window's background painting are handled in
 * eventFilter.
 */
#include "teletextviewer/teletext_panel.h"

#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPaintEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "qt/qt_text.h"
#include "teletextviewer/follow_menus.h"
#include "teletextviewer/subtitle_save_action.h"
#include "teletextviewer/teletext_export_action.h"
#include "teletext/page_search.h"
#include "teletext/teletext_page_view.h"
#include "teletext/test_page.h"
#include "tsinfo/ts_info_form.h"

namespace vudodu::gui {
namespace {

using teletext::GrossView;
using teletext::PageId;

// One wheel notch in Qt's angleDelta units (eighths of a degree, so 15 degrees).
constexpr int kWheelNotch = 120;
constexpr int kCacheIntervalMs = 100;  // about ten counts a second during a scan
// Page numbers are hex coded: 0x100 is page 100 and 0x300 page 300, both with subcode 0.
constexpr PageId kHomePage{0x100, 0};
constexpr PageId kFavouritesPage{0x300, 0};

// Asked when the first pass finds nothing and the store has another end to wrap to.
const QString kWrapToStart = QStringLiteral(
    "Das Ende der Teletextseiten wurde erreicht. Zu suchender Text wurde nicht gefunden. Soll der Suchvorgang am "
    "Anfang fortgesetzt werden?");
const QString kWrapToEnd = QStringLiteral(
    "Der Anfang der Teletextseiten wurde erreicht. Zu suchender Text wurde nicht gefunden. Soll der Suchvorgang am "
    "Ende fortgesetzt werden?");
const QString kNotFound = QStringLiteral(
    "Der Suchvorgang innerhalb der Teletextseiten ist abgeschlossen. Das gesuchte Element konnte nicht gefunden "
    "werden.");

// Only Shift and Control count for page steps; other modifiers are dropped.
teletext::StepModifiers StepModifiersOf(Qt::KeyboardModifiers modifiers) {
    return {.Shift = (modifiers & Qt::ShiftModifier) != 0, .Control = (modifiers & Qt::ControlModifier) != 0};
}

// Keys outside this list return nothing, so NavigationKeyPressed reports them as not handled.
std::optional<teletext::NavigationKey> NavigationKeyOf(int key) {
    using enum teletext::NavigationKey;
    switch (key) {
    case Qt::Key_PageUp: return PageUp;
    case Qt::Key_PageDown: return PageDown;
    case Qt::Key_Up: return Up;
    case Qt::Key_Down: return Down;
    case Qt::Key_Left: return Left;
    case Qt::Key_Right: return Right;
    case Qt::Key_Home: return Home;
    case Qt::Key_End: return End;
    default: return std::nullopt;
    }
}

// The search of the other pass, or nothing.
std::optional<PageId> SearchPass(const teletext::PageStore& store, PageId onShow, std::u16string_view text,
                                 bool backwards, teletext::SearchPass pass, const teletext::TeletextOptions& options) {
    // The direction picks the search function, and pass tells it whether this is the first pass
    // from the page on show or the second one after wrapping.
    return backwards ? SearchBackward(store, onShow, text, pass, options) : SearchForward(store, onShow, text, pass, options);
}

}  // namespace

TeletextPanel::TeletextPanel(TTSInfoForm& window, QWidget* parent)
    : QWidget(parent), window_(window), questions_(MessageBoxQuestions(this)) {
    setObjectName(QStringLiteral("TeletextPanel"));
    // Both subtitles and newsflashes start with their page chosen automatically.
    follow_.Subtitles.Automatic = true;
    follow_.Newsflash.Automatic = true;
    CreateControls();
    // The timer runs only between ScanStarting and ScanFinished and refreshes the cache count in
    // the status bar.
    cacheTimer_ = new QTimer(this);
    cacheTimer_->setInterval(kCacheIntervalMs);
    connect(cacheTimer_, &QTimer::timeout, this, &TeletextPanel::UpdateCacheCount);
    connect(&window_, &TTSInfoForm::ScanStarting, this, &TeletextPanel::ScanStarting);
    connect(&window_, &TTSInfoForm::ScanFinished, this, &TeletextPanel::ScanFinished);
    connect(&window_, &TTSInfoForm::RecordingChanged, this, &TeletextPanel::RecordingChanged);
    // The window's events pass through eventFilter for application keys, back/forward mouse
    // buttons and painting of its background.
    window_.installEventFilter(this);
    // Mix and boxed subtitles let the desktop show through the page view,
    // which a window can do only when it is created translucent (before it
    // is first shown). Qt then leaves its background out; the panel paints
    // it (eventFilter), so that only the page view's see-through pixels are.
    window_.setAttribute(Qt::WA_TranslucentBackground);
    // The panel lives as long as the window and its decoder: it is never
    // taken off the decoder's listeners.
    window_.Decoder().AddListener(this);
    // CreateControls must run first: this reads the checked Text button, and the next two calls
    // use the entry and the status bar.
    ApplyViewerSwitch();
    SetPageNumberText(onShow_);
    UpdateCacheCount();
}

void TeletextPanel::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(CreateEntryRow());
    view_ = new TeletextPageView(this);
    // The view keeps its preferred size, so the layout never stretches the page.
    view_->setFixedSize(view_->sizeHint());
    view_->installEventFilter(this);  // the wheel over the page
    // The click's modifiers are dropped; only row and column choose a link.
    connect(view_, &TeletextPageView::cellClicked, this, [this](int row, int column, Qt::KeyboardModifiers) {
        CellClicked(row, column);
    });
    connect(view_, &TeletextPageView::cellHovered, this, &TeletextPanel::CellHovered);
    layout->addWidget(view_);
    layout->addWidget(CreateButtonRows());
    statusBar_ = new QStatusBar(this);
    statusBar_->setObjectName(QStringLiteral("TeletextStatusBar"));
    statusBar_->setSizeGripEnabled(false);
    // Shown only while the view has see-through content that it reports it cannot show.
    seeThroughNote_ = new QLabel(QStringLiteral("Kein Compositing-Manager: schwarz statt durchsichtig"), statusBar_);
    seeThroughNote_->setObjectName(QStringLiteral("SeeThroughNote"));
    seeThroughNote_->setToolTip(QStringLiteral(
        "Der Desktop zeigt keine durchsichtigen Fenster, weil kein Compositing-Manager läuft: „Mix“ und "
        "„UT ausstanzen“ zeigen Schwarz, wo das Bild hinter dem Fenster zu sehen wäre."));
    statusBar_->addPermanentWidget(seeThroughNote_);
    seeThroughNote_->hide();
    connect(view_, &TeletextPageView::seeThroughChanged, this,
            [this](bool seeThrough) { seeThroughNote_->setVisible(seeThrough && !view_->SeeThroughShown()); });
    layout->addWidget(statusBar_);
    layout->addStretch(1);
}

QWidget* TeletextPanel::CreateEntryRow() {
    auto* entry = new QWidget(this);
    auto* row = new QHBoxLayout(entry);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    auto* label = new QLabel(QStringLiteral("&S."), entry);
    label->setObjectName(QStringLiteral("PageNumberLabel"));
    pageNumberEdit_ = new QLineEdit(entry);
    pageNumberEdit_->setObjectName(QStringLiteral("PageNumberEdit"));
    pageNumberEdit_->setMaximumWidth(140);
    // Return, F3, Pause, Escape, F9 to F12, Zoom and the navigation keys are caught in eventFilter
    // before the line edit sees them.
    pageNumberEdit_->installEventFilter(this);
    label->setBuddy(pageNumberEdit_);
    // textEdited fires for user edits only, so setText in SetPageNumberText does not come back
    // here.
    connect(pageNumberEdit_, &QLineEdit::textEdited, this, &TeletextPanel::PageNumberEdited);
    row->addWidget(label);
    row->addWidget(pageNumberEdit_);
    haltButton_ = Button("HaltButton", QStringLiteral("&Halt"), true, &TeletextPanel::HaltButtonClick);
    answerButton_ = Button("AnswerButton", QStringLiteral("&Antwort"), true, &TeletextPanel::AnswerButtonClick);
    doubleHeightButton_ = Button("DoubleHeightButton", QStringLiteral("&Groß"), true, &TeletextPanel::DoubleHeightButtonClick);
    mixButton_ = Button("MixButton", QStringLiteral("&Mix"), true, &TeletextPanel::MixButtonClick);
    for (QPushButton* button : {haltButton_, answerButton_, doubleHeightButton_, mixButton_}) row->addWidget(button);
    row->addStretch(1);
    return entry;
}

QWidget* TeletextPanel::CreateButtonRows() {
    auto* buttons = new QWidget(this);
    auto* grid = new QGridLayout(buttons);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(4);
    teletextButton_ = Button("TeletextButton", QStringLiteral("Te&xt"), true, &TeletextPanel::TeletextButtonClick);
    // The viewer switch starts on, and ApplyViewerSwitch passes it to the decoder.
    teletextButton_->setChecked(true);
    auto* index = Button("IndexButton", QStringLiteral("&Inhalt"), false, &TeletextPanel::IndexButtonClick);
    cancelPageButton_ = Button("CancelPageButton", QStringLiteral("A&ktuell"), true, &TeletextPanel::CancelPageButtonClick);
    subtitleButton_ = Button("SubtitleButton", QStringLiteral("U&ntertitel"), true, &TeletextPanel::SubtitleButtonClick);
    newsflashButton_ = Button("NewsflashButton", QStringLiteral("Schlagz&."), true, &TeletextPanel::NewsflashButtonClick);
    hexButton_ = Button("ShowHexButton", QStringLiteral("He&x"), true, &TeletextPanel::ShowHexButtonClick);
    testButton_ = Button("TestButton", QStringLiteral("Test"), true, &TeletextPanel::TestButtonClick);
    exportButton_ = Button("ExportButton", QStringLiteral("Exp&ort"), false, &TeletextPanel::ExportButtonClick);
    OnRightClick(subtitleButton_, [this](QPoint at) { FollowMenu(teletext::FollowKind::Subtitle, at); });
    OnRightClick(newsflashButton_, [this](QPoint at) { FollowMenu(teletext::FollowKind::Newsflash, at); });
    OnRightClick(teletextButton_, [this](QPoint at) { PidMenu(at); });
    // The button is disabled while a scan runs, but the PID can be changed then.
    teletextButton_->installEventFilter(this);
    QPushButton* const order[] = {teletextButton_,  index,      cancelPageButton_, subtitleButton_,
                                  newsflashButton_, hexButton_, testButton_,       exportButton_};
    // Four to a row: i / 4 gives the row and i % 4 the column, so Text, Inhalt, Aktuell and
    // Untertitel are in row 0, the rest in row 1.
    for (int i = 0; i < 8; ++i) grid->addWidget(order[i], i / 4, i % 4);
    return buttons;
}

QPushButton* TeletextPanel::Button(const char* name, const QString& caption, bool toggle,
                                   void (TeletextPanel::*handler)()) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QLatin1String(name));
    button->setCheckable(toggle);
    button->setAutoDefault(false);
    // A null handler leaves the button unconnected.
    if (handler) connect(button, &QPushButton::clicked, this, handler);
    return button;
}

// The store is the scan's here (its lock is held): whether the page has rows
// is read now, the rest waits for the window's thread.
void TeletextPanel::OnRightClick(QPushButton* button, std::function<void(QPoint globalPos)> open) {
    // CustomContextMenu turns a right click into customContextMenuRequested with a position local
    // to the button, which is mapped to the screen for the menu.
    button->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(button, &QWidget::customContextMenuRequested, this,
            [button, open = std::move(open)](QPoint at) { open(button->mapToGlobal(at)); });
}

// A choice forces the next composition and shows the page it names.
void TeletextPanel::FollowMenu(teletext::FollowKind kind, QPoint globalPos) {
    // The follow state of the kind that was clicked; the menu starts from its current choice and
    // may change it.
    teletext::FollowedPage& followed =
        kind == teletext::FollowKind::Subtitle ? follow_.Subtitles : follow_.Newsflash;
    const auto outcome = ExecFollowMenu(window_.TeletextStore(), kind,
                                        {followed.Automatic, followed.AllPages, followed.Page}, globalPos, this);
    if (!outcome) return;
    if (outcome->SaveSubtitles) {
        // "Auto" saves the page "vudodu-cli subtitles" takes by default.
        const bool chosen = !followed.Automatic && followed.Page.Page != 0;
        // Only a page chosen by hand and not 0 is passed on; otherwise the save takes its default
        // page.
        SaveSubtitlesOfRecording(window_, chosen ? std::optional(followed.Page.Page) : std::nullopt);
        return;
    }
    // The menu's refresh word is kept in follow_ for the next composition.
    follow_.RefreshWord = outcome->ForcedRefresh;
    if (outcome->Page) ShowPage(*outcome->Page);
}

// Another PID empties the store and the view at once; during a scan the
// decoder goes over to it with its next packet (PidChanged).
void TeletextPanel::PidMenu(QPoint globalPos) {
    teletext::TeletextPidSelection& pids = window_.Decoder().Pids();
    // The selection before the menu, so that an unchanged PID keeps the store.
    const int before = pids.SelectedPid();
    if (!ExecPidMenu(pids, globalPos, this)) return;
    const int chosen = pids.SelectedPid();
    // The same PID or no PID leaves the store and the view untouched.
    if (chosen == before || chosen == teletext::TeletextPidSelection::kNone) return;
    window_.TeletextStore().ClearStore();
    ForgetPages();
}

void TeletextPanel::PidChanged(int /*pid*/) {
    // Queued, because the decoder calls this while it decodes; ForgetPages then runs on the
    // panel's thread and touches widgets only there.
    QMetaObject::invokeMethod(this, [this] { ForgetPages(); }, Qt::QueuedConnection);
}

// The page number stays: the page on show follows from the new PID.
void TeletextPanel::ForgetPages() {
    view_->ClearPage();
    // The follow state starts as for a new scan, so automatic pages are chosen again from the new
    // PID's pages.
    follow_.StartScan();
    UpdateCacheCount();
}

void TeletextPanel::ExportButtonClick() {
    // Passes the store file for remembering the dialog place, and the recording file so that the
    // export cannot write over it.
    ExportTeletextPages(this, window_.Places().StoreFile, window_.TeletextStore(), window_.ViewerOptions(), onShow_,
                        window_.RecordingFile());
}

void TeletextPanel::PageCompleted(PageId page, teletext::ControlWord control) {
    // Read now, inside the decoder's callback; only the result is carried over to the queued call.
    const bool rows = teletext::CarriesRows(window_.TeletextStore(), page);
    QMetaObject::invokeMethod(
        this, [this, page, control, rows] { FollowCompletedPage(page, control, rows); }, Qt::QueuedConnection);
}

void TeletextPanel::FollowCompletedPage(PageId page, teletext::ControlWord control, bool carriesRows) {
    // The follow rules decide whether the entry text changes and whether a page is composed.
    const teletext::FollowStep step = teletext::PageCompleted(follow_, onShow_, page, control, carriesRows);
    if (step.PageNumberText) SetPageNumberText(*step.PageNumberText);
    if (step.Compose) ShowPage(*step.Compose);
}

void TeletextPanel::ShowPage(PageId page) {
    onShow_ = page;
    SetPageNumberText(page);
    ComposeOnShow();
}

void TeletextPanel::SetPageNumberText(PageId page) {
    const QString text = FromUtf8(teletext::PageNumberEntryText(page));
    // Comparing first leaves the text, cursor and selection alone when nothing changed.
    if (pageNumberEdit_->text() != text) pageNumberEdit_->setText(text);
}

void TeletextPanel::Recompose() { ComposeOnShow(); }

// A version that is not stored leaves the display as it was.
bool TeletextPanel::ComposeOnShow() {
    // A copy, so the reveal bit of the Antwort button goes into this composition only and never
    // into the window's options.
    teletext::TeletextOptions options = window_.ViewerOptions();
    if (answerButton_->isChecked()) options.Word |= teletext::kOptionReveal;
    const teletext::ViewOptions view{.Mix = mixButton_->isChecked(), .Mode = teletext::Composition::Display};
    std::optional<teletext::ComposedPage> composed;
    {
        // The store's lock is held just while composing; the view is updated after it is released.
        const auto lock = window_.TeletextStore().Lock();
        composed = teletext::ComposePage(window_.TeletextStore(), onShow_, options, view);
    }
    // Called whether or not a page was composed.
    follow_.Composed();
    UpdateCacheCount();
    // A page that is not stored keeps the old display and adds no history entry.
    if (!composed) return false;
    history_.HistoryAdd(onShow_);
    view_->SetOptionsWord(options.Word);
    view_->SetPage(*composed);
    // A new page always takes the Aktuell button out of its checked state.
    cancelPageButton_->setChecked(false);
    return true;
}

void TeletextPanel::UpdateCacheCount() {
    const QString text = QStringLiteral("Cache: %1 Zeilen").arg(window_.TeletextStore().EntryCount());
    // The message is replaced only when the count changed.
    if (statusBar_->currentMessage() != text) statusBar_->showMessage(text);
}

// Page 100 of an empty store, with the automatic choices made afresh.
void TeletextPanel::StartAfresh() {
    onShow_ = kHomePage;
    SetPageNumberText(onShow_);
    follow_.StartScan();
    view_->ClearPage();
}

void TeletextPanel::ScanStarting() {
    StartAfresh();
    ApplyViewerSwitch();
    // The Text button stays disabled until ScanFinished.
    teletextButton_->setEnabled(false);
    cacheTimer_->start();
}

// A page chosen in a menu that this scan does not carry gives way to the
// automatic choice over the scan's pages.
void TeletextPanel::ScanFinished() {
    cacheTimer_->stop();
    teletextButton_->setEnabled(true);
    UpdateCacheCount();
    for (const teletext::FollowKind kind : {teletext::FollowKind::Subtitle, teletext::FollowKind::Newsflash}) {
        teletext::FollowedPage& followed =
            kind == teletext::FollowKind::Subtitle ? follow_.Subtitles : follow_.Newsflash;
        // Continues only when the kind's choice fell back to automatic.
        if (!teletext::FallBackToAutomatic(window_.TeletextStore(), kind,
                                           {followed.Automatic, followed.AllPages, followed.Page}))
            continue;
        // The page is shown only when that kind is followed and a page is known.
        if (followed.Follow && followed.Page.Page != 0) {
            follow_.RefreshWord = teletext::ForcedRefreshOf(kind);
            ShowPage(followed.Page);
        }
    }
}

// The store is empty again: the page on show and the automatic choices start afresh.
void TeletextPanel::RecordingChanged() {
    StartAfresh();
    UpdateCacheCount();
}

void TeletextPanel::PageNumberEdited(const QString& text) {
    // Text that is not a page number yet leaves everything as it was.
    const std::optional<PageId> typed = teletext::TypedPage(ToUtf8(text));
    if (!typed) return;
    // Page 0 is not composed, but the half view is still reset below.
    if (typed->Page > 0) {
        onShow_ = *typed;
        ComposeOnShow();
    }
    // A new page starts at its upper half when the lower one was enlarged.
    if (gross_ == GrossView::LowerHalf) SetGross(GrossView::UpperHalf);
    view_->update();
}

bool TeletextPanel::eventFilter(QObject* watched, QEvent* event) {
    // A right click on the Text button while it is disabled still opens the PID menu.
    if (event->type() == QEvent::ContextMenu && watched == teletextButton_ && !teletextButton_->isEnabled()) {
        PidMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    // The wheel over the view turns pages through wheelEvent instead of reaching the view.
    if (event->type() == QEvent::Wheel && watched == view_) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (watched == pageNumberEdit_ && PageNumberKey(key->key(), key->modifiers())) return true;
        if (watched == &window_ && ApplicationCommand(key->key(), key->modifiers())) return true;
    }
    // Fills the window's background before the window paints itself. The event is not consumed, so
    // normal painting follows.
    if (event->type() == QEvent::Paint && watched == &window_) {
        QPainter painter(&window_);
        painter.fillRect(static_cast<QPaintEvent*>(event)->rect(), window_.palette().window());
    }
    if (event->type() == QEvent::MouseButtonPress && watched == &window_) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Back and forward mouse buttons act like the Back and Forward keys and are consumed.
        if (mouse->button() == Qt::BackButton) return ApplicationCommand(Qt::Key_Back, mouse->modifiers());
        if (mouse->button() == Qt::ForwardButton) return ApplicationCommand(Qt::Key_Forward, mouse->modifiers());
    }
    return QWidget::eventFilter(watched, event);
}

bool TeletextPanel::PageNumberKey(int key, Qt::KeyboardModifiers modifiers) {
    const bool shift = (modifiers & Qt::ShiftModifier) != 0;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        EnterPressed(shift);
        return true;
    case Qt::Key_F3:
        RepeatSearch(shift);
        return true;
    case Qt::Key_Pause:
        haltButton_->click();
        return true;
    case Qt::Key_Escape:
        pageNumberEdit_->clear();
        return true;
    case Qt::Key_F9:
    case Qt::Key_F10:
    case Qt::Key_F11:
    case Qt::Key_F12:
        // F9 to F12 choose link 0 to 3 of the page on show.
        ShowLink(key - Qt::Key_F9);
        return true;
    case Qt::Key_Zoom:
        StepGross(shift);
        return true;
    default:
        // Keys that are not navigation keys return false and reach the line edit.
        return NavigationKeyPressed(key, StepModifiersOf(modifiers));
    }
}

bool TeletextPanel::NavigationKeyPressed(int key, teletext::StepModifiers modifiers) {
    const std::optional<teletext::NavigationKey> navigation = NavigationKeyOf(key);
    if (!navigation) return false;
    const std::optional<PageId> target =
        teletext::NavigateByKey(window_.TeletextStore(), onShow_, *navigation, modifiers);
    if (!target) return false;
    ShowPage(*target);
    return true;
}

void TeletextPanel::EnterPressed(bool backwards) {
    const QString text = pageNumberEdit_->text();
    // Text starting with '*' is searched for rather than taken as a page; Shift searches
    // backwards.
    if (text.startsWith(u'*')) return Search(text.mid(1), backwards);
    const PageId entered = teletext::EnteredPage(ToUtf8(text));
    const teletext::StepModifiers modifiers{.Shift = backwards, .Control = false};
    // Enter moves from the entered page, with Shift as the step modifier.
    ShowPage(*teletext::NavigateByKey(window_.TeletextStore(), entered, teletext::NavigationKey::Enter, modifiers));
}

void TeletextPanel::RepeatSearch(bool backwards) {
    const QString text = pageNumberEdit_->text();
    // A "*" entry is searched again with its own text; otherwise the last search is repeated.
    // Empty text does nothing.
    const QString searched = text.startsWith(u'*') ? text.mid(1) : lastSearch_;
    if (!searched.isEmpty()) Search(searched, backwards);
}

void TeletextPanel::Search(const QString& text, bool backwards) {
    lastSearch_ = text;
    const std::u16string searched = ToUtf16(text);
    const teletext::PageStore& store = window_.TeletextStore();
    const teletext::TeletextOptions& options = window_.ViewerOptions();
    std::optional<PageId> found = SearchPass(store, onShow_, searched, backwards, teletext::SearchPass::First, options);
    bool declined = false;
    if (!found) {
        // The wrap question comes only when the store has an entry at the other end and it is not
        // the page on show. Example: a forward search on page 100 when page 100 is the store's
        // first entry goes straight to "not found".
        const std::optional<PageId> otherEnd = backwards ? store.LastEntry() : store.FirstEntry();
        if (otherEnd && *otherEnd != onShow_) {
            if (questions_.AskYesNo(backwards ? kWrapToEnd : kWrapToStart))
                found = SearchPass(store, onShow_, searched, backwards, teletext::SearchPass::Second, options);
            else
                declined = true;
        }
    }
    // When the user declined to wrap, no further message is shown.
    if (found)
        ShowPage(*found);
    else if (!declined)
        questions_.Inform(kNotFound);
}

void TeletextPanel::ShowLink(int key) {
    const teletext::ComposedPage* page = view_->Page();
    if (!page) return;
    // key is 0 to 3 (from F9 to F12), an index into the page's links.
    const PageId link = page->Links.Links[static_cast<std::size_t>(key)];
    if (const auto target = teletext::LinkTarget(window_.TeletextStore(), onShow_, link)) ShowPage(*target);
}

bool TeletextPanel::ApplicationCommand(int key, Qt::KeyboardModifiers modifiers) {
    const bool ctrl = (modifiers & Qt::ControlModifier) != 0;
    const teletext::PageStore& store = window_.TeletextStore();
    switch (key) {
    case Qt::Key_Back:
        // Ctrl goes to the first history entry. An empty history leads to page 100.
        ShowPage((ctrl ? history_.HistoryFirst() : history_.HistoryBack()).value_or(kHomePage));
        return true;
    case Qt::Key_Forward:
        // With no forward entry only the entry field is cleared.
        if (const auto entry = ctrl ? history_.HistoryLast() : history_.HistoryForward())
            ShowPage(*entry);
        else
            pageNumberEdit_->clear();
        return true;
    case Qt::Key_Refresh:
        // Refresh always ends a halt, whatever the button showed.
        haltButton_->setChecked(false);
        HaltButtonClick();
        return true;
    case Qt::Key_Stop:
        haltButton_->click();
        return true;
    case Qt::Key_Search:
        pageNumberEdit_->setFocus();
        pageNumberEdit_->selectAll();
        return true;
    case Qt::Key_Favorites:
        // The first stored page at or after 300, else page 100.
        ShowPage(store.EntryAtOrAfter(kFavouritesPage).value_or(kHomePage));
        return true;
    case Qt::Key_HomePage:
        // Ctrl shows the first subcode of the current page number, or page 100 when it has none.
        ShowPage(ctrl ? store.FirstSubcode(onShow_.Page).value_or(kHomePage) : kHomePage);
        return true;
    default:
        return false;
    }
}

void TeletextPanel::wheelEvent(QWheelEvent* event) {
    // Angles add up across events, so small touchpad deltas turn a page once they reach a full
    // notch.
    wheelAngle_ += event->angleDelta().y();
    sidewaysAngle_ += event->angleDelta().x();
    const int steps = wheelAngle_ / kWheelNotch;
    const int sideways = sidewaysAngle_ / kWheelNotch;
    // The remainder keeps its sign, because the division truncates towards zero. Example: -200
    // gives one step back and leaves -80.
    wheelAngle_ %= kWheelNotch;
    sidewaysAngle_ %= kWheelNotch;
    if (steps != 0) Wheel(steps, false, event->modifiers());
    if (sideways != 0) Wheel(sideways, true, event->modifiers());
    event->accept();
}

// Positive steps turn away from the user (vertical) or to the left.
void TeletextPanel::Wheel(int steps, bool horizontal, Qt::KeyboardModifiers modifiers) {
    const teletext::StepModifiers step = StepModifiersOf(modifiers);
    const teletext::PageStore& store = window_.TeletextStore();
    for (int i = 0; i < std::abs(steps); ++i) {
        if (horizontal) {
            // Each sideways step moves one page; the direction is the sign of steps.
            ShowPage(teletext::WheelSideways(store, onShow_, steps < 0, step));
            continue;
        }
        // Each vertical step may change the half view and may move to another page.
        const teletext::WheelStep turned = steps > 0 ? teletext::WheelAway(store, onShow_, gross_, step)
                                                     : teletext::WheelTowards(store, onShow_, gross_, step);
        SetGross(turned.Gross);
        if (turned.Page) ShowPage(*turned.Page);
    }
}

std::optional<PageId> TeletextPanel::TargetAt(int row, int column) const {
    const teletext::ComposedPage* page = view_->Page();
    // Links are found only without an enlarged half and on rows inside the grid.
    if (!page || gross_ != GrossView::Off || row < 0 || row >= static_cast<int>(teletext::kGridRows) || column < 0)
        return std::nullopt;
    const auto at = static_cast<std::size_t>(column);
    // Row 24 holds the coloured keys: the key under the column, offset by the grid margin, picks a
    // page link.
    if (row == 24) {
        const auto& cells = page->Grid.Rows[24];
        const std::optional<int> key = teletext::ColouredKeyAt(cells, teletext::kGridMargin + at);
        if (!key) return std::nullopt;
        return teletext::LinkTarget(window_.TeletextStore(), onShow_, page->Links.Links[static_cast<std::size_t>(*key)]);
    }
    // On the other rows, a page number written at the column is the target.
    return teletext::PageNumberAt(teletext::RowColumns(page->Grid, static_cast<std::size_t>(row)), at);
}

void TeletextPanel::CellClicked(int row, int column) {
    if (const auto target = TargetAt(row, column)) ShowPage(*target);
}

void TeletextPanel::CellHovered(int row, int column) {
    // The hand cursor shows only over a cell that would lead to a page.
    if (TargetAt(row, column))
        view_->setCursor(Qt::PointingHandCursor);
    else
        view_->unsetCursor();
}

void TeletextPanel::SetGross(GrossView gross) {
    gross_ = gross;
    view_->SetGross(gross);
    // The Groß button is checked whenever a half is enlarged.
    doubleHeightButton_->setChecked(gross != GrossView::Off);
}

void TeletextPanel::StepGross(bool back) {
    const int step = static_cast<int>(gross_);
    // Forward cycles through the three views 0, 1, 2 and back to 0. Backward stops at 0: from 2 it
    // goes to 1, and 0 stays 0.
    SetGross(static_cast<GrossView>(back ? std::max(0, step - 1) : (step + 1) % 3));
}

void TeletextPanel::HaltButtonClick() { follow_.Halt = haltButton_->isChecked(); }

void TeletextPanel::AnswerButtonClick() {
    // The view and the composition both take the reveal state, because the composition adds the
    // reveal bit.
    view_->SetReveal(answerButton_->isChecked());
    ComposeOnShow();
}

void TeletextPanel::DoubleHeightButtonClick() { StepGross(false); }

void TeletextPanel::MixButtonClick() {
    view_->SetMix(mixButton_->isChecked());
    ComposeOnShow();
}

void TeletextPanel::SetAllowBoxing(bool on) { view_->SetAllowBoxing(on); }

void TeletextPanel::TeletextButtonClick() {
    // The decoder switch first, then the window's viewer settings, then the page is composed again
    // with them.
    ApplyViewerSwitch();
    window_.ApplyViewerSettings();
    ComposeOnShow();
}

// The decoder is the scan's while it runs: the switch reaches it between scans.
void TeletextPanel::ApplyViewerSwitch() {
    // During a scan the switch is left to the next ApplyViewerSwitch, which ScanStarting calls.
    if (window_.Scanning()) return;
    teletext::TeletextSwitches switches = window_.Decoder().Switches();
    switches.Viewer = teletextButton_->isChecked();
    window_.Decoder().SetSwitches(switches);
}

void TeletextPanel::IndexButtonClick() {
    const teletext::ComposedPage* page = view_->Page();
    // Without a composed page, the index is found from empty links.
    const teletext::PageLinks links = page ? page->Links : teletext::PageLinks{};
    // The decoder's initial page is passed to the index lookup together with the links.
    ShowPage(teletext::IndexTarget(window_.TeletextStore(), onShow_, links, window_.Decoder().InitialPage()));
}

void TeletextPanel::CancelPageButtonClick() { view_->SetCancel(cancelPageButton_->isChecked()); }

void TeletextPanel::SubtitleButtonClick() {
    follow_.Subtitles.Follow = subtitleButton_->isChecked();
    // Unchecking only stops following; the page on show stays.
    if (!follow_.Subtitles.Follow) return;
    follow_.RefreshWord = teletext::ForcedRefreshOf(teletext::FollowKind::Subtitle);
    // A forced refresh is set for the next composition, and the known subtitle page is shown when
    // there is one.
    if (follow_.Subtitles.Page.Page != 0) ShowPage(follow_.Subtitles.Page);
}

void TeletextPanel::NewsflashButtonClick() {
    follow_.Newsflash.Follow = newsflashButton_->isChecked();
    if (!follow_.Newsflash.Follow) return;
    follow_.RefreshWord = teletext::ForcedRefreshOf(teletext::FollowKind::Newsflash);
    // As for subtitles, with the newsflash refresh word and page.
    if (follow_.Newsflash.Page.Page != 0) ShowPage(follow_.Newsflash.Page);
}

void TeletextPanel::ShowHexButtonClick() { view_->SetHex(hexButton_->isChecked()); }

void TeletextPanel::TestButtonClick() {
    view_->SetTest(testButton_->isChecked());
    if (!testButton_->isChecked()) return;
    // The test page is written into the window's store before it is shown; unchecking only clears
    // the view's test mode.
    teletext::StoreTestPage(window_.TeletextStore());
    ShowPage(teletext::kTestPage);
}

}  // namespace vudodu::gui
