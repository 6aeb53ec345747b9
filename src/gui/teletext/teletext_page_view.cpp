#include "teletext/teletext_page_view.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <vector>

#include "qt/desktop_translucency.h"
#include "teletext/page_painter.h"
#include "teletext/page_text.h"
#include "teletext/row_text.h"
#include "teletext/tail_joining.h"

namespace vudodu::gui {
namespace {

int Order(CellPosition cell) { return cell.Row * static_cast<int>(teletext::kRowColumns) + cell.Column; }

std::vector<teletext::TeletextCell> CellsOf(const teletext::ComposedPage& page, int row, int first, int last) {
    const auto& cells = page.Grid.Rows[static_cast<std::size_t>(row)];
    const auto begin = cells.begin() + static_cast<std::ptrdiff_t>(teletext::kGridMargin) + first;
    return {begin, begin + (last - first + 1)};
}

}  // namespace

TeletextPageView::TeletextPageView(QWidget* parent) : QWidget(parent), cell_(kDefaultCellSize) {
    setObjectName(QStringLiteral("TeletextRichEdit"));
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    flashTimer_.setInterval(teletext::kFlashIntervalMs);
    connect(&flashTimer_, &QTimer::timeout, this, &TeletextPageView::FlashTick);
}

void TeletextPageView::SetPage(const teletext::ComposedPage& page) {
    page_ = page;
    teletext::JoinArabicTails(*page_, view_.OptionsWord);
    anchor_.reset();
    selectionEnd_.reset();
    view_.Cancel = false;
    UpdateFlashTimer();
    update();
}

void TeletextPageView::ClearPage() {
    page_.reset();
    anchor_.reset();
    selectionEnd_.reset();
    UpdateFlashTimer();
    update();
}

void TeletextPageView::SetOptionsWord(std::uint16_t word) {
    view_.OptionsWord = word;
    update();
}

void TeletextPageView::SetReveal(bool reveal) {
    SetOptionsWord(reveal ? view_.OptionsWord | teletext::kOptionReveal
                          : view_.OptionsWord & static_cast<std::uint16_t>(~teletext::kOptionReveal));
}

void TeletextPageView::SetGross(teletext::GrossView gross) {
    view_.Gross = gross;
    ViewChanged();
}

void TeletextPageView::SetMix(bool on) {
    view_.Mix = on;
    ViewChanged();
}

void TeletextPageView::SetAllowBoxing(bool on) {
    view_.AllowBoxing = on;
    ViewChanged();
}

void TeletextPageView::SetHex(bool on) {
    view_.Hex = on;
    ViewChanged();
}

void TeletextPageView::SetTest(bool on) {
    view_.Test = on;
    ViewChanged();
}

void TeletextPageView::SetCancel(bool on) {
    view_.Cancel = on;
    ViewChanged();
}

void TeletextPageView::SetFlashPhase(teletext::FlashPhase phase) {
    view_.Flash = phase;
    update();
}

void TeletextPageView::SetCellSize(QSize cell) {
    cell_ = cell.expandedTo(QSize(1, 1));
    updateGeometry();
    update();
}

void TeletextPageView::ViewChanged() {
    const bool seeThrough = view_.SeeThrough();
    if (testAttribute(Qt::WA_OpaquePaintEvent) == seeThrough) {
        if (seeThrough) desktopTranslucent_ = DesktopShowsTranslucency();
        setAttribute(Qt::WA_OpaquePaintEvent, !seeThrough);
        Q_EMIT seeThroughChanged(seeThrough);
    }
    update();
}

void TeletextPageView::UpdateFlashTimer() {
    if (page_ && page_->Flash.Any()) {
        if (!flashTimer_.isActive()) flashTimer_.start();
    } else {
        flashTimer_.stop();
    }
}

void TeletextPageView::FlashTick() {
    if (!flash_.Tick()) return;
    view_.Flash = flash_.Phase();
    if (page_ && !view_.Hex && teletext::FlashingOnShow(*page_, view_.Gross)) update();
}

QSize TeletextPageView::sizeHint() const {
    teletext::PageView gross = view_;
    gross.Gross = teletext::GrossView::UpperHalf;
    return PagePixelSize(view_, cell_).expandedTo(PagePixelSize(gross, cell_));
}

void TeletextPageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor outside = view_.SeeThrough() ? QColor(Qt::transparent) : QColor(Qt::black);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), outside);
    if (page_) {
        PaintPage(painter, *page_, view_, cell_);
        PaintSelection(painter);
    }
    if (view_.SeeThrough() && !desktopTranslucent_) {
        // Black where nothing was drawn, as a desktop without composition shows it.
        painter.setCompositionMode(QPainter::CompositionMode_DestinationOver);
        painter.fillRect(rect(), Qt::black);
    }
}

void TeletextPageView::PaintSelection(QPainter& painter) const {
    if (!anchor_ || !selectionEnd_ || *anchor_ == *selectionEnd_ || view_.Hex || view_.Cancel) return;
    // Inverted colours, as a text control shows its selection.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    for (const int row : teletext::RowsOnShow(view_.Gross))
        for (int column = 0; column < static_cast<int>(teletext::kRowColumns); ++column)
            if (Selected({row, column}))
                painter.fillRect(CellRect(column, *teletext::DisplayRowOf(row, view_.Gross), view_, cell_), Qt::white);
}

std::optional<CellPosition> TeletextPageView::CellAt(QPoint point) const {
    const QSize page = PagePixelSize(view_, cell_);
    if (point.x() < 0 || point.y() < 0 || point.x() >= page.width() || point.y() >= page.height()) return std::nullopt;
    const int displayRow = point.y() / CellRect(0, 0, view_, cell_).height();
    const auto row = teletext::PageRowOf(displayRow, view_.Gross);
    if (!row) return std::nullopt;
    return CellPosition{*row, point.x() / cell_.width()};
}

bool TeletextPageView::Selected(CellPosition cell) const {
    if (!anchor_ || !selectionEnd_) return false;
    const int from = Order(*anchor_), to = Order(*selectionEnd_);
    return Order(cell) >= std::min(from, to) && Order(cell) <= std::max(from, to);
}

QString TeletextPageView::SelectedText() const {
    if (!page_ || !anchor_ || !selectionEnd_) return {};
    const auto [first, last] = std::minmax(*anchor_, *selectionEnd_, [](auto a, auto b) { return Order(a) < Order(b); });
    QStringList lines;
    const int lastColumn = static_cast<int>(teletext::kRowColumns) - 1;
    for (int row = first.Row; row <= last.Row; ++row) {
        const auto cells = CellsOf(*page_, row, row == first.Row ? first.Column : 0,
                                   row == last.Row ? last.Column : lastColumn);
        lines << QString::fromStdU16String(teletext::RowText(cells, view_.OptionsWord));
    }
    return lines.join(QLatin1Char('\n'));
}

void TeletextPageView::SelectAll() {
    anchor_ = CellPosition{0, 0};
    selectionEnd_ = CellPosition{teletext::kPageRows - 1, static_cast<int>(teletext::kRowColumns) - 1};
    update();
}

void TeletextPageView::CopySelection() const {
    const QString text = SelectedText();
    if (text.isEmpty()) return;
    auto* mime = new QMimeData;
    mime->setText(text);
    const auto [first, last] = std::minmax(*anchor_, *selectionEnd_, [](auto a, auto b) { return Order(a) < Order(b); });
    std::string rtf = teletext::RtfHeader(page_->Context);
    const int lastColumn = static_cast<int>(teletext::kRowColumns) - 1;
    for (int row = first.Row; row <= last.Row; ++row) {
        auto cells = CellsOf(*page_, row, row == first.Row ? first.Column : 0, row == last.Row ? last.Column : lastColumn);
        rtf += teletext::RowRtf(cells, view_.OptionsWord);
    }
    rtf += teletext::RtfFooter();
    mime->setData(QStringLiteral("text/rtf"), QByteArray::fromStdString(rtf));
    QApplication::clipboard()->setMimeData(mime);
}

void TeletextPageView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    pressed_ = CellAt(event->position().toPoint());
    anchor_ = pressed_;
    selectionEnd_ = pressed_;
    dragged_ = false;
    update();
}

void TeletextPageView::mouseMoveEvent(QMouseEvent* event) {
    const auto cell = CellAt(event->position().toPoint());
    if (!cell) return;
    if (event->buttons() & Qt::LeftButton && anchor_) {
        dragged_ = dragged_ || *cell != *anchor_;
        selectionEnd_ = cell;
        update();
    }
    Q_EMIT cellHovered(cell->Row, cell->Column);
}

void TeletextPageView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    const auto cell = CellAt(event->position().toPoint());
    if (!dragged_ && cell && pressed_ && *cell == *pressed_) Q_EMIT cellClicked(cell->Row, cell->Column, event->modifiers());
    pressed_.reset();
}

void TeletextPageView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) return CopySelection();
    if (event->matches(QKeySequence::SelectAll)) return SelectAll();
    QWidget::keyPressEvent(event);
}

}  // namespace vudodu::gui
