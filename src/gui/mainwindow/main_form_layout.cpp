// The controls of the main window and where they sit.
#include <QAction>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "dvb/encoding_catalogue.h"
#include "mainwindow/group_builder.h"
#include "mainwindow/main_form.h"
#include "mainwindow/navigator_glyphs.h"
#include "windowcare/menu_shortcut_guard.h"
#include "qt/qt_text.h"

namespace vudodu::gui {
namespace {

using filelist::NavigatorButton;

// Edge of the square navigator and preview buttons, in pixels.
constexpr int kSpeedButtonSize = 23;
// Added to a caption's drawn width to give a command button's minimum width.
constexpr int kButtonPadding = 10;
constexpr int kMinimumFieldHeight = 160;  // a few rows of the groups stay in view

QPushButton* CommandButton(QWidget* parent, const char* name, const QString& caption, bool available = true) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setEnabled(available);
    button->setAutoDefault(false);
    // Narrow windows may take the buttons down to their captions, so that
    // the whole bar stays readable on small screens.
    QString shown = caption;
    // The & marks the shortcut letter and is not drawn, so it is left out of the measure. For
    // example, "E&xport" is measured as "Export".
    shown.remove(u'&');
    button->setMinimumWidth(button->fontMetrics().horizontalAdvance(shown) + kButtonPadding);
    // Fixed height; the width may shrink down to the minimum set above.
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return button;
}

QToolButton* SpeedButton(QWidget* parent, const QString& name, const QIcon& icon, const QString& hint) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(icon);
    button->setToolTip(hint);
    button->setFixedSize(kSpeedButtonSize, kSpeedButtonSize);
    button->setAutoRaise(false);
    return button;
}

// A column of groups stacked with 4 pixels between them and no margins.
QVBoxLayout* Column(QWidget* parent) {
    auto* column = new QVBoxLayout(parent);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    return column;
}

}  // namespace

void TMainForm::CreateControls() {
    // Arial at 12 pixels for the whole window. Child widgets take it unless they set their own.
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    setFont(font);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->setSpacing(3);
    layout->addWidget(CreateCommandPanel());
    layout->addWidget(CreateOptionsPanel());
    // Stretch 1: the field area takes all the height the two panels leave.
    layout->addWidget(CreateFieldArea(), 1);
    setCentralWidget(client);

    // These text boxes switch to Arial Unicode MS only where it is installed. Otherwise they keep
    // the window font.
    if (QFontDatabase::families().contains(QStringLiteral("Arial Unicode MS"))) {
        QFont unicodeFont(QStringLiteral("Arial Unicode MS"));
        unicodeFont.setPixelSize(12);
        // Each name must be a box the groups built before this point.
        for (const char* name : {"ServiceName", "EventName", "EventDescription", "ExtEventText"})
            findChild<QWidget*>(QLatin1String(name))->setFont(unicodeFont);
    }
    CreateMenus();
    guard_ = new MenuShortcutGuard(this);
}

// The groups scroll inside the window: they keep the size they were laid out
// for, and a smaller window shows part of them instead of squeezing the boxes
// until values are cut off or overlap.
QWidget* TMainForm::CreateFieldArea() {
    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("FieldArea"));
    auto* body = new QHBoxLayout(area);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(4);
    auto* fields = new QVBoxLayout;
    fields->setSpacing(4);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(4);
    // Three columns with equal stretch. The preview info group goes under them and the preview
    // group beside them.
    columns->addWidget(CreateRecordingColumn(), 1);
    columns->addWidget(CreateServiceColumn(), 1);
    columns->addWidget(CreateEventColumn(), 1);
    fields->addLayout(columns, 1);
    fields->addWidget(CreatePreviewInfoGroup());
    body->addLayout(fields, 1);
    body->addWidget(CreatePreviewGroup());

    fieldScrollArea_ = new QScrollArea(this);
    fieldScrollArea_->setObjectName(QStringLiteral("FieldScrollArea"));
    fieldScrollArea_->setFrameShape(QFrame::NoFrame);
    // The fields grow with the window. They shrink only to the minimum that KeepDesignedFieldSize
    // sets, and below that they scroll.
    fieldScrollArea_->setWidgetResizable(true);
    fieldScrollArea_->setWidget(area);
    fieldScrollArea_->setMinimumHeight(kMinimumFieldHeight);
    return fieldScrollArea_;
}

QWidget* TMainForm::CreateCommandPanel() {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("CommandPanel"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Raised);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(4);

    auto* openFile = CommandButton(panel, "OpenFileButton", QStringLiteral("Datei ö&ffnen"));
    auto* openDirectory = CommandButton(panel, "OpenDirectoryButton", QStringLiteral("&Ordner öffnen"));
    connect(openFile, &QPushButton::clicked, this, &TMainForm::OpenFileButtonClick);
    connect(openDirectory, &QPushButton::clicked, this, &TMainForm::OpenDirectoryButtonClick);
    row->addWidget(openFile);
    row->addWidget(openDirectory);

    auto* navigator = new QWidget(panel);
    navigator->setObjectName(QStringLiteral("FileNavigator"));
    auto* buttons = new QHBoxLayout(navigator);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    // Each entry gives a tool button and a window-wide key. The hint names the key, for example
    // "Nächster Datensatz (Alt+Rechts)".
    const struct {
        NavigatorButton Button;
        const char* Name;
        QString Hint;
        QKeyCombination Key;
        QString KeyName;
    } visible[] = {
        {NavigatorButton::First, "NavigatorFirst", QStringLiteral("Erster Datensatz"), Qt::ALT | Qt::Key_Home,
         QStringLiteral("Alt+Pos1")},
        {NavigatorButton::Prior, "NavigatorPrior", QStringLiteral("Vorheriger Datensatz"), Qt::ALT | Qt::Key_Left,
         QStringLiteral("Alt+Links")},
        {NavigatorButton::Next, "NavigatorNext", QStringLiteral("Nächster Datensatz"), Qt::ALT | Qt::Key_Right,
         QStringLiteral("Alt+Rechts")},
        {NavigatorButton::Last, "NavigatorLast", QStringLiteral("Letzter Datensatz"), Qt::ALT | Qt::Key_End,
         QStringLiteral("Alt+Ende")},
        {NavigatorButton::Refresh, "NavigatorRefresh", QStringLiteral("Daten aktualisieren"),
         QKeyCombination(Qt::Key_F5), QStringLiteral("F5")},
    };
    // Sized from the last enum value, Refresh, so every NavigatorButton up to it has a slot for
    // UpdateControls to index.
    navigatorButtons_.assign(static_cast<std::size_t>(NavigatorButton::Refresh) + 1, nullptr);
    for (const auto& entry : visible) {
        QToolButton* button = SpeedButton(navigator, QLatin1String(entry.Name), NavigatorGlyph(entry.Button),
                                          entry.Hint + QStringLiteral(" (") + entry.KeyName + u')');
        connect(button, &QToolButton::clicked, this, [this, which = entry.Button] { Navigate(which); });
        // The keys work wherever the focus is, like the menu's.
        auto* key = new QAction(entry.Hint, this);
        key->setObjectName(QLatin1String(entry.Name) + QStringLiteral("Key"));
        key->setShortcut(QKeySequence(entry.Key));
        connect(key, &QAction::triggered, this, [this, which = entry.Button] { Navigate(which); });
        // Added to the main window, so the shortcut works while the window is active, as the
        // menu's do.
        addAction(key);
        navigatorButtons_[static_cast<std::size_t>(entry.Button)] = button;
        buttons->addWidget(button);
    }
    row->addSpacing(2);
    row->addWidget(navigator);

    // Shows the template text until UpdateControls fills in the counter.
    fileCount_ = new QLabel(counterTemplate_, panel);
    fileCount_->setObjectName(QStringLiteral("FileCount"));
    row->addSpacing(2);
    row->addWidget(fileCount_);
    row->addStretch(1);

    // TS info and export start disabled. UpdateControls enables them from the list's recording
    // commands state.
    tsInfoButton_ = CommandButton(panel, "TSInfoButton", QStringLiteral("&ZI-Dodo"), false);
    connect(tsInfoButton_, &QPushButton::clicked, this, &TMainForm::TSInfoButtonClick);
    row->addWidget(tsInfoButton_);
    exportButton_ = CommandButton(panel, "ExportButton", QStringLiteral("E&xport"), false);
    connect(exportButton_, &QPushButton::clicked, this, &TMainForm::ExportButtonClick);
    row->addWidget(exportButton_);
    auto* lineBreaks = new QComboBox(panel);
    lineBreaks->setObjectName(QStringLiteral("LineBreakComboBox"));
    lineBreaks->addItems({QStringLiteral("LF"), QStringLiteral("CR/LF"), QStringLiteral("Leerz.")});
    row->addWidget(lineBreaks);
    // These two get their handlers elsewhere. UpdateControls finds SetFileTimeButton by this name.
    row->addWidget(CommandButton(panel, "SetFileTimeButton", QStringLiteral("D&atum setzen"), false));
    row->addWidget(CommandButton(panel, "Button1", QStringLiteral("Kanallisten")));
    auto* close = CommandButton(panel, "CloseButton", QStringLiteral("B&eenden"));
    // Closing goes through closeEvent, which stores the text choices, the settings and the
    // window's place.
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    row->addWidget(close);
    return panel;
}

QWidget* TMainForm::CreateOptionsPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("OptionsPanel"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(4);

    auto* label = new QLabel(QStringLiteral("Zeichenkodierung:"), panel);
    textOwComboBox_ = new QComboBox(panel);
    textOwComboBox_->setObjectName(QStringLiteral("TextOwComboBox"));
    textOwComboBox_->addItems({QStringLiteral("Auto"), QStringLiteral("Vorgabe"), QStringLiteral("Immer")});
    // The first item starts chosen. The item order is the TextMode order that ChosenTextMode casts
    // to.
    textOwComboBox_->setCurrentIndex(0);
    label->setBuddy(textOwComboBox_);
    textComboBox_ = new QComboBox(panel);
    textComboBox_->setObjectName(QStringLiteral("TextComboBox"));
    // Wide enough for 34 characters of a table name.
    textComboBox_->setMinimumContentsLength(34);
    FillEncodingList();
    // No table at first. ChosenEncoding turns index -1 into nullptr.
    textComboBox_->setCurrentIndex(-1);
    // Connected after the items and start indexes are set, so building the lists never calls
    // TextModeChange.
    connect(textOwComboBox_, &QComboBox::currentIndexChanged, this, &TMainForm::TextModeChange);
    connect(textComboBox_, &QComboBox::currentIndexChanged, this, &TMainForm::TextModeChange);

    row->addWidget(label);
    row->addWidget(textOwComboBox_);
    row->addWidget(textComboBox_);
    row->addStretch(1);
    return panel;
}

// The item order follows SelectableEncodings, which ChosenEncoding relies on when indexing.
void TMainForm::FillEncodingList() {
    for (const dvb::TEncodingInformation& encoding : dvb::SelectableEncodings())
        textComboBox_->addItem(FromUtf8(encoding.Name));
}

QWidget* TMainForm::CreateRecordingColumn() {
    auto* column = new QWidget(this);
    QVBoxLayout* layout = Column(column);

    // Each Pair puts a label at its column and the boxes right behind it. For example, Pair(0,0)
    // has its label at column 0 and box at 1, and Pair(0,2) has its label at 2 and box at 3. A
    // span of 3 stretches a box from column 1 to 3.
    GroupBuilder r(column, display::kRecordingGroup);
    QGroupBox* recording = r.Group();
    r.Pair(0, 0, {"HeaderMagicNumber"}).Pair(0, 2, {"HeaderVersion"});
    r.Pair(1, 0, {"FileServiceType"}, 3);
    r.Pair(2, 0, {"FileServiceNr"}).Pair(2, 2, {"FileParts"});
    r.Pair(3, 0, {"FileStartTime"}, 3);
    r.Pair(4, 0, {"FileDuration"}, 3);
    // Two boxes side by side behind one label, taken from CryptFlag, the first of them.
    r.Pair(5, 0, {"CryptFlag", "FileRebuildNAV"}, 3);
    r.Pair(6, 0, {"ExpirationTime"}, 3);
    // CIPlus at column 2 is the box HideDetailBoxes moves into FileLocked's column.
    r.Pair(7, 0, {"CIPlusMagic"}).Check(7, 2, "CIPlus", 2);
    r.Pair(8, 0, {"CIPlusFlagsReserved"});
    r.Check(9, 0, "FileLocked", 2).Check(9, 2, "FilePermanent", 2);
    r.Check(10, 0, "FileTimeShift", 2).Check(10, 2, "FileCopy", 2);
    r.Pair(11, 0, {"HeaderReserved"}, 3);
    r.Pair(12, 0, {"FileFlagsReserved"}, 3);
    r.Pair(13, 0, {"CryptReserved"}, 3);
    // Kept so that HideDetailBoxes can find and move boxes in this grid.
    recordingGrid_ = r.Grid();

    GroupBuilder b(column, display::kBookmarkGroup);
    QGroupBox* bookmarks = b.Group();
    b.Pair(0, 0, {"NrBookmarks"}).Pair(0, 2, {"Resume"});
    b.Pair(1, 0, {"BookmarkPosition"}, 3);
    // Row 1, the bookmark positions, takes the group's spare height.
    b.Grid()->setRowStretch(1, 1);

    layout->addWidget(recording);
    // Stretch 1: the bookmarks take the column's spare height, while the recording group keeps its
    // own.
    layout->addWidget(bookmarks, 1);
    groups_.push_back(recording);
    groups_.push_back(bookmarks);
    return column;
}

QWidget* TMainForm::CreateServiceColumn() {
    auto* column = new QWidget(this);
    QVBoxLayout* layout = Column(column);

    GroupBuilder s(column, display::kServiceGroup);
    QGroupBox* service = s.Group();
    s.Pair(0, 0, {"ServiceType"}, 3);
    s.Pair(1, 0, {"ServiceName"}, 3);
    s.Pair(2, 0, {"ServiceSatIndex"}, 3);
    s.Pair(3, 0, {"ServiceTPIndex"}).Pair(3, 2, {"ServiceID"});
    s.Pair(4, 0, {"PMTPID"}).Pair(4, 2, {"PCRPID"});
    s.Pair(5, 0, {"VideoPID"});
    // labelSpan 2: the label covers columns 0 and 1, and the two boxes follow from column 2 with
    // span 2.
    s.Pair(6, 0, {"AudioPID", "AudioType"}, 2, 2);
    s.Pair(7, 0, {"VideoStreamType", "AudioStreamType"}, 2, 2);
    s.Check(8, 0, "AudioAutoSelect", 2).Pair(8, 2, {"ServiceTuner1", "ServiceTuner2"});
    s.Check(9, 0, "ServiceSkip", 2).Check(9, 2, "ServiceLock", 2);
    s.Check(10, 0, "ServiceCAS", 2).Check(10, 2, "ServiceDel", 2);
    s.Pair(11, 0, {"ServiceReserved"}, 3);
    groups_.push_back(service);

    transponderNotebook_ = new QStackedWidget(column);
    transponderNotebook_->setObjectName(QStringLiteral("TransponderNotebook"));
    const struct {
        const char* Page;
        std::string_view Group;
    } pages[] = {{"Sat", display::kSatGroup}, {"Cable", display::kCableGroup}, {"Ter", display::kTerGroup}};
    for (const auto& page : pages) {
        auto* sheet = new QWidget(transponderNotebook_);
        sheet->setObjectName(QLatin1String(page.Page));
        QVBoxLayout* sheetLayout = Column(sheet);
        GroupBuilder t(sheet, page.Group);
        QGroupBox* group = t.Group();
        if (page.Group == display::kSatGroup) {
            t.Pair(0, 0, {"SatIndex"}, 3);
            t.Pair(1, 0, {"SatMode"}, 3);
            t.Pair(2, 0, {"SatFrequency"}, 3);
            t.Pair(3, 0, {"SatPolarization"}, 3);
            t.Pair(4, 0, {"SatSymbolRate"}, 3);
            t.Pair(5, 0, {"SatModSystem", "SatModType"}, 3);
            t.Pair(6, 0, {"SatFEC"}, 3);
            t.Pair(7, 0, {"SatOriginalNetworkID", "SatTSID"}, 3);
            t.Check(8, 0, "SatPilot", 2).Check(8, 2, "SatClockSync", 2);
            t.Pair(9, 0, {"SatReserved1", "SatReserved2"}, 3);
        } else if (page.Group == display::kCableGroup) {
            t.Pair(0, 0, {"CableFrequency"}, 3);
            t.Pair(1, 0, {"CableSymbolRate"}, 3);
            t.Pair(2, 0, {"CableModulation"}, 3);
            t.Pair(3, 0, {"CableOriginalNetworkID", "CableTSID"}, 3);
            t.Pair(4, 0, {"CableReserved1"}, 3);
        } else {
            t.Pair(0, 0, {"TerChannelNumber"}).Check(0, 2, "TerAustralian", 2);
            t.Pair(1, 0, {"TerFrequency"}, 3);
            t.Pair(2, 0, {"TerBandwidth"}, 3);
            t.Pair(3, 0, {"TerLPHPStream"}, 3);
            t.Pair(4, 0, {"TerOriginalNetworkID", "TerTSID"}, 3);
            t.Pair(5, 0, {"TerReserved1"}).Pair(5, 2, {"TerReserved2"});
            t.Pair(6, 0, {"TerReserved3"}, 3);
        }
        // The spare height goes to an empty row after the last one used, so the rows stay packed
        // at the top.
        t.Grid()->setRowStretch(t.Grid()->rowCount(), 1);
        sheetLayout->addWidget(group, 1);
        transponderNotebook_->addWidget(sheet);
        // All three transponder groups are in groups_, so ShowDisplay clears the hidden sheets as
        // well.
        groups_.push_back(group);
    }

    layout->addWidget(service);
    layout->addWidget(transponderNotebook_, 1);
    return column;
}

QWidget* TMainForm::CreateEventColumn() {
    auto* column = new QWidget(this);
    QVBoxLayout* layout = Column(column);

    GroupBuilder e(column, display::kEventGroup);
    QGroupBox* event = e.Group();
    // The name's label takes a row of its own across all four columns. The name and description
    // boxes sit under it without labels.
    e.Label(0, 0, "EventName", 4);
    e.Box(1, 0, "EventName", 4);
    e.Box(2, 0, "EventDescription", 4);  // under the name, sharing its label
    e.Pair(3, 0, {"EventNameLength"}).Pair(3, 2, {"EventID"});
    e.Pair(4, 0, {"EventStartTime"}, 3);
    e.Pair(5, 0, {"EventEndTime"}, 3);
    e.Pair(6, 0, {"EventDuration"}, 3);
    e.Pair(7, 0, {"ParentalRate"}, 3);
    e.Pair(8, 0, {"RunningStatus"}, 3);
    e.Pair(9, 0, {"EventReserved"}, 3);
    // Both memos are fixed at three lines plus 10 pixels. With a line spacing of 15 pixels that
    // gives 55.
    for (const char* memo : {"EventName", "EventDescription"})
        event->findChild<QPlainTextEdit*>(QLatin1String(memo))->setFixedHeight(3 * fontMetrics().lineSpacing() + 10);

    GroupBuilder x(column, display::kExtEventGroup);
    QGroupBox* extended = x.Group();
    x.Pair(0, 0, {"ExtEventServiceID"}).Pair(0, 2, {"ExtEventID"});
    x.Pair(1, 0, {"ExtEventTextLength"}).Pair(1, 2, {"ExtEventNrItemizedPairs"});
    x.Pair(2, 0, {"ExtEventText"}, 3);
    x.Pair(3, 0, {"ExtEventReserved"}, 3);
    // Row 2, the extended text, takes the group's spare height.
    x.Grid()->setRowStretch(2, 1);

    layout->addWidget(event);
    layout->addWidget(extended, 1);
    groups_.push_back(event);
    groups_.push_back(extended);
    return column;
}

QWidget* TMainForm::CreatePreviewGroup() {
    auto* group = new QGroupBox(QStringLiteral("Vorschaubilder"), this);
    group->setObjectName(QStringLiteral("PreviewGroup"));
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(6, 4, 6, 6);
    grid->setHorizontalSpacing(3);
    grid->setVerticalSpacing(5);
    const struct {
        const char* Kind;
        QStyle::StandardPixmap Icon;
        const char* Hint;
    } buttons[] = {
        {"Clear", QStyle::SP_DialogDiscardButton, "Bild entfernen"},
        {"Load", QStyle::SP_DialogOpenButton, "Bild laden"},
        {"Save", QStyle::SP_DialogSaveButton, "Bild speichern"},
    };
    // Four picture boxes, each with a column of clear, load and save buttons beside it.
    for (int n = 1; n <= 4; ++n) {
        auto* image = new QLabel(group);
        image->setObjectName(QStringLiteral("PixelData%1").arg(n));
        image->setProperty("imageBox", true);
        image->setFrameShape(QFrame::Panel);
        image->setFrameShadow(QFrame::Sunken);
        // Two pixels over the picture size, for the one-pixel sunken frame on each side.
        image->setFixedSize(display::PreviewImage::kWidth + 2, display::PreviewImage::kHeight + 2);
        image->setAlignment(Qt::AlignCenter);
        grid->addWidget(image, n - 1, 0);
        previewBoxes_.push_back(image);

        auto* column = new QVBoxLayout;
        column->setSpacing(2);
        for (const auto& button : buttons) {
            // Names like PixelData1ClearButton. The tag property holds the zero-based index, 0 to
            // 3, that the PixelData handlers take.
            QToolButton* speed = SpeedButton(group, QStringLiteral("PixelData%1%2Button").arg(n).arg(QLatin1String(button.Kind)),
                                             style()->standardIcon(button.Icon), QString::fromUtf8(button.Hint));
            speed->setProperty("tag", n - 1);
            // All preview buttons start disabled until UpdatePreviewButtons sets them.
            speed->setEnabled(false);
            column->addWidget(speed);
        }
        column->addStretch(1);
        grid->addLayout(column, n - 1, 1);
    }
    // Row 4, under the four pictures, takes the spare height.
    grid->setRowStretch(4, 1);
    return group;
}

QWidget* TMainForm::CreatePreviewInfoGroup() {
    // The window is the parent. CreateFieldArea places the group under the three columns.
    GroupBuilder p(this, display::kPreviewInfoGroup);
    QGroupBox* group = p.Group();
    p.Pair(0, 0, {"NrOfImages"}).Pair(1, 0, {"PreviewMagic"});
    const char* reserved[] = {"i_unknown2", "i_unknown4", "i_unknown6", "i_unknown8"};
    const char* positions[] = {"i_unknown3", "i_unknown5", "i_unknown7", "i_unknown9"};
    // Four more pairs on both rows, with labels at columns 2, 4, 6 and 8. The box columns 3, 5, 7
    // and 9 share the spare width.
    for (int n = 0; n < 4; ++n) {
        p.Pair(0, 2 + 2 * n, {reserved[n]}).Pair(1, 2 + 2 * n, {positions[n]});
        p.Grid()->setColumnStretch(3 + 2 * n, 1);
    }
    groups_.push_back(group);
    return group;
}

void TMainForm::CreateMenus() {
    QMenuBar* bar = menuBar();
    QMenu* file = bar->addMenu(QStringLiteral("Datei"));
    file->setObjectName(QStringLiteral("FileMenu"));
    QAction* openFile = file->addAction(QStringLiteral("Datei öffnen..."), this, &TMainForm::OpenFileButtonClick);
    openFile->setObjectName(QStringLiteral("OpenFileItem"));
    openFile->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    QAction* openDirectory =
        file->addAction(QStringLiteral("Ordner öffnen..."), this, &TMainForm::OpenDirectoryButtonClick);
    openDirectory->setObjectName(QStringLiteral("OpenDirectoryItem"));
    openDirectory->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    clearListAction_ = file->addAction(QStringLiteral("Liste leeren"), this, &TMainForm::ClearFileList);
    clearListAction_->setObjectName(QStringLiteral("ClearListItem"));
    // The enabled state is refreshed whenever the menu opens, besides in UpdateControls.
    connect(file, &QMenu::aboutToShow, this, [this] { clearListAction_->setEnabled(!fileList_.Empty()); });
    file->addSeparator();
    QAction* quit = file->addAction(QStringLiteral("Beenden"), this, &QWidget::close);
    quit->setObjectName(QStringLiteral("CloseItem"));

    QMenu* options = bar->addMenu(QStringLiteral("Optionen"));
    options->setObjectName(QStringLiteral("OptionsMenu"));
    QAction* settingsItem = options->addAction(QStringLiteral("Einstellungen"), this, &TMainForm::SettingsItemClick);
    settingsItem->setObjectName(QStringLiteral("SettingsItem"));

    QMenu* help = bar->addMenu(QStringLiteral("?"));
    help->setObjectName(QStringLiteral("HelpMenu"));
    help->addAction(QStringLiteral("Hilfe"), this, &TMainForm::ShowHelp)->setObjectName(QStringLiteral("HelpItem"));
    help->addAction(QStringLiteral("Info"), this, &TMainForm::ShowInfo)->setObjectName(QStringLiteral("InfoItem"));
    // Popup menus are top-level windows and do not take the main window's font on their own, so it
    // is set on each one.
    for (QMenu* menu : {file, options, help}) menu->setFont(font());
}

}  // namespace vudodu::gui
