#pragma once
// The teletext viewer of the ZI-Dodo window: the page-number entry with its
// keys, the page view with wheel and link clicks, the view switches, the
// following of subtitle and newsflash pages while a scan runs, the index,
// the history and the cache count. The steps themselves are core's
// (viewer_navigation.h, viewer_follow.h); the panel forwards to them and
// shows what they name.
//
// Completed pages are reported on the scan's thread; the panel takes them
// over to the window's thread queued and composes there, every store access
// under the store's lock.

#include <QWidget>

#include <functional>
#include <optional>

#include "teletext/follow_choices.h"
#include "teletext/page_assembly.h"
#include "teletext/page_history.h"
#include "teletext/viewer_follow.h"
#include "teletext/viewer_navigation.h"
#include "teletextviewer/viewer_questions.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTimer;

namespace vudodu::gui {

class TTSInfoForm;
class TeletextPageView;

class TeletextPanel : public QWidget, public teletext::PageListener {
    Q_OBJECT

public:
    explicit TeletextPanel(TTSInfoForm& window, QWidget* parent = nullptr);

    // Shows the page version: the entry's text, the composition and the history.
    void ShowPage(teletext::PageId page);
    // The entry's text for the version, without running the typing handler.
    void SetPageNumberText(teletext::PageId page);
    // Composes the page on show again (the options changed).
    void Recompose();

    teletext::PageId PageOnShow() const { return onShow_; }
    const TeletextPageView& View() const { return *view_; }
    teletext::FollowState& Follow() { return follow_; }
    const teletext::PageHistory& History() const { return history_; }
    void SetQuestions(ViewerQuestions questions) { questions_ = std::move(questions); }

    // The follow rules of a page the assembly completed (window thread).
    void FollowCompletedPage(teletext::PageId page, teletext::ControlWord control, bool carriesRows);
    // Search for text from the page on show, with the questions at the ends.
    void Search(const QString& text, bool backwards);
    // The browser and multimedia keys and mouse buttons of the window.
    bool ApplicationCommand(int key, Qt::KeyboardModifiers modifiers);

    // The buttons' handlers.
    void HaltButtonClick();
    void AnswerButtonClick();
    void DoubleHeightButtonClick();
    void MixButtonClick();
    void TeletextButtonClick();
    void IndexButtonClick();
    void CancelPageButtonClick();
    void SubtitleButtonClick();
    void NewsflashButtonClick();
    void ShowHexButtonClick();
    void TestButtonClick();
    void SetAllowBoxing(bool on);
    void ExportButtonClick();

    // Scan thread: queued to the window's thread.
    void PageCompleted(teletext::PageId page, teletext::ControlWord control) override;
    void PidChanged(int pid) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void CreateControls();
    QWidget* CreateEntryRow();
    QWidget* CreateButtonRows();
    QPushButton* Button(const char* name, const QString& caption, bool toggle, void (TeletextPanel::*handler)());
    void OnRightClick(QPushButton* button, std::function<void(QPoint globalPos)> open);
    void FollowMenu(teletext::FollowKind kind, QPoint globalPos);
    void PidMenu(QPoint globalPos);
    void ForgetPages();

    void StartAfresh();
    void ScanStarting();
    void ScanFinished();
    void RecordingChanged();
    void PageNumberEdited(const QString& text);
    bool PageNumberKey(int key, Qt::KeyboardModifiers modifiers);
    bool NavigationKeyPressed(int key, teletext::StepModifiers modifiers);
    void EnterPressed(bool backwards);
    void RepeatSearch(bool backwards);
    void ShowLink(int key);
    void StepGross(bool back);
    void SetGross(teletext::GrossView gross);
    void Wheel(int steps, bool horizontal, Qt::KeyboardModifiers modifiers);
    void CellClicked(int row, int column);
    void CellHovered(int row, int column);
    std::optional<teletext::PageId> TargetAt(int row, int column) const;
    bool ComposeOnShow();
    void UpdateCacheCount();
    void ApplyViewerSwitch();

    TTSInfoForm& window_;
    teletext::PageId onShow_{0x100, 0};
    teletext::FollowState follow_;
    teletext::PageHistory history_;
    teletext::GrossView gross_ = teletext::GrossView::Off;
    QString lastSearch_;
    int wheelAngle_ = 0, sidewaysAngle_ = 0;
    ViewerQuestions questions_;

    QLineEdit* pageNumberEdit_ = nullptr;
    QPushButton* haltButton_ = nullptr;
    QPushButton* answerButton_ = nullptr;
    QPushButton* doubleHeightButton_ = nullptr;
    QPushButton* mixButton_ = nullptr;
    TeletextPageView* view_ = nullptr;
    QStatusBar* statusBar_ = nullptr;
    QLabel* seeThroughNote_ = nullptr;  // why the see-through view shows black
    QPushButton* teletextButton_ = nullptr;
    QPushButton* cancelPageButton_ = nullptr;
    QPushButton* subtitleButton_ = nullptr;
    QPushButton* newsflashButton_ = nullptr;
    QPushButton* hexButton_ = nullptr;
    QPushButton* testButton_ = nullptr;
    QPushButton* exportButton_ = nullptr;
    QTimer* cacheTimer_ = nullptr;
};

}  // namespace vudodu::gui
