#pragma once
// The page view of the teletext viewer: paints the composed page on show
// with the view modes the viewer sets, runs the flash timer while the page
// flashes, and offers the page's text for selection and the clipboard
// (drag to select, Ctrl+A, Ctrl+C). A click on a cell is reported with the
// cell's page row and column; mouse wheel events are left to the viewer.
//
// In the mixed and boxed views the view paints transparent pixels where the
// picture behind the window is to show through; the viewer's window is
// translucent (Qt::WA_TranslucentBackground) and paints itself opaque
// elsewhere. Where the desktop shows no translucency (X11 without a
// compositing manager) those pixels are painted black instead, which is what
// such a desktop would show of them anyway, and SeeThroughShown() says so.

#include <QTimer>
#include <QWidget>

#include <optional>

#include "teletext/flash_counter.h"
#include "teletext/page_composition.h"
#include "teletext/page_view.h"

namespace vudodu::gui {

struct CellPosition {
    int Row = 0, Column = 0;
    bool operator==(const CellPosition&) const = default;
};

class TeletextPageView : public QWidget {
    Q_OBJECT

public:
    explicit TeletextPageView(QWidget* parent = nullptr);

    // The page on show (the drawing's copy of the composition); the options
    // word decides reveal, the reference layout and tail joining.
    void SetPage(const teletext::ComposedPage& page);
    void ClearPage();
    const teletext::ComposedPage* Page() const { return page_ ? &*page_ : nullptr; }

    void SetOptionsWord(std::uint16_t word);
    void SetReveal(bool reveal);
    void SetGross(teletext::GrossView gross);
    void SetMix(bool on);
    void SetAllowBoxing(bool on);
    void SetHex(bool on);
    void SetTest(bool on);
    void SetCancel(bool on);
    void SetFlashPhase(teletext::FlashPhase phase);
    void SetCellSize(QSize cell);

    const teletext::PageView& View() const { return view_; }
    // The view is see-through and the desktop shows it (asked when the view
    // becomes see-through).
    bool SeeThroughShown() const { return view_.SeeThrough() && desktopTranslucent_; }
    QSize CellSize() const { return cell_; }
    bool FlashTimerActive() const { return flashTimer_.isActive(); }
    const teletext::FlashCounter& Flash() const { return flash_; }

    // The page cell under a point of the view, nothing outside the page.
    std::optional<CellPosition> CellAt(QPoint point) const;
    // The selected cells' text, one line per row.
    QString SelectedText() const;
    void SelectAll();
    void CopySelection() const;

    QSize sizeHint() const override;

public Q_SLOTS:
    // The 167 ms step of the flash cycle.
    void FlashTick();

Q_SIGNALS:
    void cellClicked(int row, int column, Qt::KeyboardModifiers modifiers);
    void cellHovered(int row, int column);
    void seeThroughChanged(bool seeThrough);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ViewChanged();
    void UpdateFlashTimer();
    void PaintSelection(QPainter& painter) const;
    bool Selected(CellPosition cell) const;

    std::optional<teletext::ComposedPage> page_;
    teletext::PageView view_;
    QSize cell_;
    teletext::FlashCounter flash_;
    QTimer flashTimer_;
    std::optional<CellPosition> anchor_, selectionEnd_;
    std::optional<CellPosition> pressed_;
    bool dragged_ = false;
    bool desktopTranslucent_ = true;
};

}  // namespace vudodu::gui
