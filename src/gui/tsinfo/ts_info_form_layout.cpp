// The controls of the ZI-Dodo window and where they sit: the command bar on
// top, the report on the left, the scan options, the guide and the names in
// the middle, the places of the teletext viewer, and the progress bar below.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "tsinfo/memo_font.h"
#include "tsinfo/ts_info_form.h"

namespace vudodu::gui {
namespace {

// The report memo on the left keeps this fixed width in pixels. Only the middle column stretches,
// so all extra width goes to the scan options, the guide and the names.
constexpr int kReportWidth = 240;

// Builds a command button with an object name that identifies it. Passing toggle makes it
// checkable, so it keeps an on or off state, as the EPG and Teletext switches do. With autoDefault
// off, a focused button never becomes the default button that Enter presses.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption, bool toggle = false) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setCheckable(toggle);
    button->setAutoDefault(false);
    return button;
}

// The report and the guide are shown read-only and without wrapping, so each line of the listing
// stays on one line and the memo scrolls sideways instead.
QPlainTextEdit* Memo(QWidget* parent, const char* name) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(QLatin1String(name));
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    return memo;
}

// An empty container the teletext viewer fills; it takes no room until then.
QWidget* Place(QWidget* parent, const char* name) {
    auto* place = new QWidget(parent);
    place->setObjectName(QLatin1String(name));
    auto* layout = new QVBoxLayout(place);
    // With no margins, whatever the viewer puts into the place fills it edge to edge.
    layout->setContentsMargins(0, 0, 0, 0);
    return place;
}

}  // namespace

// Builds the whole tree of controls in one pass and keeps the pointers that the handlers use. It
// must run before any handler does, because those members start out null.
void TTSInfoForm::CreateControls() {
    // Every child inherits this 12-pixel font unless it sets its own. The guide memo derives its
    // font from the same pixel size.
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    setFont(font);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(CreateCommandBar());
    // The option place sits between the command bar and the body, so it spans the window's full
    // width.
    teletextOptionsPlace_ = Place(this, "TeletextOptionsPlace");
    layout->addWidget(teletextOptionsPlace_);

    auto* body = new QHBoxLayout;
    body->setSpacing(4);
    tsMemo_ = Memo(this, "TSMemo");
    tsMemo_->setFixedWidth(kReportWidth);
    body->addWidget(tsMemo_);

    auto* guide = new QVBoxLayout;
    guide->setSpacing(4);
    guide->addWidget(CreateScanOptions());
    epgMemo_ = Memo(this, "EPGMemo");
    epgMemo_->setFont(GuideTextFont(font.pixelSize()));
    // The guide memo and the teletext memo place both have stretch 1. Once the viewer fills the
    // place, they share the free height equally.
    guide->addWidget(epgMemo_, 1);
    teletextMemoPlace_ = Place(this, "TeletextMemoPlace");
    guide->addWidget(teletextMemoPlace_, 1);
    guide->addWidget(CreateNameRow());
    // The layout holds three columns: the report, the guide column and the panel place. The report
    // keeps its fixed width, the panel place keeps its own size, and the guide column takes the
    // rest.
    body->addLayout(guide, 1);

    teletextPanelPlace_ = Place(this, "TeletextPanelPlace");
    body->addWidget(teletextPanelPlace_);
    layout->addLayout(body, 1);

    progressBar_ = new QProgressBar(this);
    progressBar_->setObjectName(QStringLiteral("ProgressBar"));
    progressBar_->setTextVisible(false);
    // A range of 0 to 1 at value 0 shows an empty bar. A range of 0 to 0 would make Qt show its
    // busy indicator instead.
    progressBar_->setRange(0, 1);
    progressBar_->setValue(0);
    layout->addWidget(progressBar_);
    statusLine_ = new QStatusBar(this);
    statusLine_->setObjectName(QStringLiteral("StatusLine"));
    // The status line sits inside the layout rather than at the window's corner, so it gets no
    // size grip.
    statusLine_->setSizeGripEnabled(false);
    layout->addWidget(statusLine_);
}

QWidget* TTSInfoForm::CreateCommandBar() {
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("CommandBar"));
    bar->setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(4);

    // The ampersand marks the Alt mnemonic: Alt+U refreshes, Alt+B aborts and Alt+C closes.
    refreshButton_ = Button(bar, "RefreshButton", QStringLiteral("Akt&ualisieren"));
    abortButton_ = Button(bar, "AbortButton", QStringLiteral("A&bbrechen"));
    auto* close = Button(bar, "CloseButton", QStringLiteral("S&chließen"));
    connect(refreshButton_, &QPushButton::clicked, this, &TTSInfoForm::RefreshButtonClick);
    connect(abortButton_, &QPushButton::clicked, this, &TTSInfoForm::AbortButtonClick);
    connect(close, &QPushButton::clicked, this, &TTSInfoForm::CloseButtonClick);
    auto* label = new QLabel(QStringLiteral("Experimentalversion"), bar);
    label->setObjectName(QStringLiteral("Label1"));

    row->addWidget(refreshButton_);
    row->addWidget(abortButton_);
    row->addWidget(close);
    row->addSpacing(12);
    row->addWidget(label);
    // The final stretch keeps the buttons and the label at the left edge however wide the bar
    // grows.
    row->addStretch(1);
    return bar;
}

QWidget* TTSInfoForm::CreateScanOptions() {
    auto* options = new QWidget(this);
    options->setObjectName(QStringLiteral("ScanOptions"));
    auto* grid = new QGridLayout(options);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);

    auto* limitLabel = new QLabel(QStringLiteral("Max. TS-&Pakete"), options);
    limitLabel->setObjectName(QStringLiteral("lbTSCount"));
    packetLimitEdit_ = new QLineEdit(QStringLiteral("0"), options);
    packetLimitEdit_->setObjectName(QStringLiteral("TransportPacketLimitEdit"));
    packetLimitEdit_->setMaximumWidth(110);
    // A count of packets: digits only.
    packetLimitEdit_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,20}")), packetLimitEdit_));
    // Through the buddy, the label's mnemonic Alt+P moves the focus into the packet limit edit.
    limitLabel->setBuddy(packetLimitEdit_);
    showEPGButton_ = Button(options, "ShowEPGButton", QStringLiteral("&EPG"), true);
    showTeletextButton_ = Button(options, "ShowTeletextButton", QStringLiteral("&Teletext"), true);
    connect(showEPGButton_, &QPushButton::clicked, this, &TTSInfoForm::ShowEPGButtonClick);
    connect(showTeletextButton_, &QPushButton::clicked, this, &TTSInfoForm::ShowTeletextButtonClick);

    fastEPGSearch_ = new QCheckBox(QStringLiteral("Schnelle EPG-Suche"), options);
    fastEPGSearch_->setObjectName(QStringLiteral("FastEPGSearch"));
    fastEPGSearch2_ = new QCheckBox(QStringLiteral("Methode 2"), options);
    fastEPGSearch2_->setObjectName(QStringLiteral("FastEPGSearch2"));
    // Method 2 is created, connected and given a grid cell, but it starts hidden.
    fastEPGSearch2_->hide();
    connect(fastEPGSearch_, &QCheckBox::clicked, this, &TTSInfoForm::FastEPGSearchClick);
    connect(fastEPGSearch2_, &QCheckBox::clicked, this, &TTSInfoForm::FastEPGSearch2Click);

    auto* levelLabel = new QLabel(QStringLiteral("Teletextversion"), options);
    levelLabel->setObjectName(QStringLiteral("PresentationLevelLabel"));
    presentationLevel_ = new QComboBox(options);
    presentationLevel_->setObjectName(QStringLiteral("PresentationLevelComboBox"));
    presentationLevel_->addItems(
        {QStringLiteral("Level 1"), QStringLiteral("Level 1.5"), QStringLiteral("Level 2.5"), QStringLiteral("Level 3.5")});
    levelLabel->setBuddy(presentationLevel_);
    // Qt sends activated only when the user picks an entry, not when code sets the index. So
    // changing the level from code does not call ApplyPresentationLevel.
    connect(presentationLevel_, &QComboBox::activated, this, &TTSInfoForm::ApplyPresentationLevel);

    grid->addWidget(limitLabel, 0, 0);
    grid->addWidget(packetLimitEdit_, 0, 1);
    grid->addWidget(showEPGButton_, 0, 2);
    grid->addWidget(showTeletextButton_, 0, 3);
    // Row 0 holds the limit, EPG and Teletext in columns 0 to 3 and the level pair in columns 5
    // and 6. The fast search spans columns 0 and 1 of row 1. Column 4 stays empty and stretches,
    // which pushes the level pair to the right edge.
    grid->addWidget(fastEPGSearch_, 1, 0, 1, 2);
    grid->addWidget(fastEPGSearch2_, 1, 2);
    grid->addWidget(levelLabel, 0, 5);
    grid->addWidget(presentationLevel_, 0, 6);
    grid->setColumnStretch(4, 1);
    return options;
}

QWidget* TTSInfoForm::CreateNameRow() {
    auto* names = new QWidget(this);
    names->setObjectName(QStringLiteral("NamePanel"));
    auto* row = new QHBoxLayout(names);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    oldFileName_ = new QLineEdit(names);
    oldFileName_->setObjectName(QStringLiteral("OldFileName"));
    // The old name can only be read; the new name is the one the user edits before renaming.
    oldFileName_->setReadOnly(true);
    newFileName_ = new QLineEdit(names);
    newFileName_->setObjectName(QStringLiteral("NewFileName"));
    // The caption spells out Alt-R, and the ampersand makes R the actual mnemonic.
    renameButton_ = Button(names, "RenameKVFileButton", QStringLiteral("Umbenennen (Alt-&R)"));
    connect(renameButton_, &QPushButton::clicked, this, &TTSInfoForm::RenameKVFileButtonClick);
    // Both name fields have equal stretch, so they split the width the rename button leaves.
    row->addWidget(oldFileName_, 1);
    row->addWidget(newFileName_, 1);
    row->addWidget(renameButton_);
    return names;
}

}  // namespace vudodu::gui
