#include "teletext/page_painter.h"

#include <QPainter>
#include <QPolygon>
#include <QRect>

#include <algorithm>

#include "teletext/drawn_glyphs.h"
#include "teletext/mosaic_shapes.h"
#include "teletext/page_fonts.h"

namespace vudodu::gui {
namespace {

using teletext::DrawnGlyph;
using teletext::GlyphPlacement;
using teletext::PageView;
using teletext::PlacedCell;
using teletext::TeletextCell;

constexpr int kTestRowFirst = 1;
constexpr int kTestRowLast = 23;
constexpr int kFirstCharacterCode = 0x20;

int RowHeight(const PageView& view, QSize cell) {
    return view.Gross == teletext::GrossView::Off ? cell.height() : 2 * cell.height();
}

// The colour of the see-through parts: transparent where the window lets
// the picture through, else the black of the page.
QColor KeyColour(const PageView& view) { return view.SeeThrough() ? QColor(Qt::transparent) : QColor(Qt::black); }

class PageDrawing {
public:
    PageDrawing(QPainter& painter, const teletext::ComposedPage& page, const PageView& view, QSize cell)
        : p_(painter), page_(page), view_(view), cell_(cell), rowHeight_(RowHeight(view, cell)), fonts_(!view.Mix) {}

    void Draw() {
        const QRect area(QPoint(0, 0), PagePixelSize(view_, cell_));
        p_.save();
        p_.setClipRect(area);
        p_.setCompositionMode(QPainter::CompositionMode_Source);
        if (view_.Cancel) {
            p_.fillRect(area, KeyColour(view_));
        } else if (view_.Hex) {
            DrawHex(area);
        } else {
            p_.fillRect(area, view_.Mix || teletext::BoxingActive(page_, view_) || view_.Gross != teletext::GrossView::Off
                                  ? KeyColour(view_)
                                  : QColor(Qt::black));
            const auto placed = teletext::PlaceCells(page_, view_);
            for (const PlacedCell& at : placed) p_.fillRect(RectOf(at), Background(Cell(at), at));
            p_.setCompositionMode(QPainter::CompositionMode_SourceOver);
            for (const PlacedCell& at : placed)
                if (!at.ContentHidden) DrawContent(at);
            if (view_.Test) DrawTestOutlines();
        }
        p_.restore();
    }

private:
    const TeletextCell& Cell(const PlacedCell& at) const {
        return page_.Grid.At(static_cast<std::size_t>(at.Row), static_cast<std::size_t>(at.Column));
    }

    QRect RectOf(const PlacedCell& at) const {
        return {at.Column * cell_.width(), at.DisplayRow * rowHeight_, at.WidthCells * cell_.width(),
                at.HeightRows * rowHeight_};
    }

    QColor Colour(std::uint8_t index) const {
        if (index == teletext::kTransparentColour) return KeyColour(view_);
        const auto& entry = page_.Context.Colours[index & 0x1F];
        return {entry.Red, entry.Green, entry.Blue};
    }

    QColor Background(const TeletextCell& cell, const PlacedCell& at) const {
        return at.TransparentBackground ? KeyColour(view_) : Colour(cell.Background);
    }

    void DrawContent(const PlacedCell& at) {
        const TeletextCell& cell = Cell(at);
        const DrawnGlyph glyph = teletext::GlyphToDraw(cell, view_.OptionsWord);
        const QRect rect = RectOf(at);
        switch (glyph.Placement) {
            case GlyphPlacement::None: return;
            case GlyphPlacement::BlockMosaic: return DrawBlockMosaic(cell, rect, at);
            case GlyphPlacement::SmoothMosaic: return DrawSmoothMosaic(cell, rect, at);
            default: return DrawCharacter(glyph, Colour(cell.Foreground), rect, at);
        }
    }

    // ---- Characters ----

    void DrawCharacter(const DrawnGlyph& glyph, const QColor& colour, QRect rect, const PlacedCell& at) {
        p_.setPen(colour);
        const QString text = QString::fromStdU16String(glyph.Text);
        const int w = rect.width(), h = rect.height();
        const bool enlarged = at.HeightRows == 2 || view_.Gross != teletext::GrossView::Off;
        if (glyph.OneRight) rect.translate(1, 0);
        switch (glyph.Placement) {
            case GlyphPlacement::Symbol:
            case GlyphPlacement::NarrowSymbol: {
                const int width = glyph.Placement == GlyphPlacement::NarrowSymbol ? w * 4 / 5 : w;
                const QRect box((rect.left() + (w - width) / 2), rect.top() - (enlarged ? h / 10 : 0), width, h);
                return Text(FontFace::Symbol, box, text, 1);
            }
            case GlyphPlacement::Squeezed: {
                const int height = h * 9 / 10;
                return Text(FontFace::Narrow, QRect(rect.left(), rect.top() + (h - height) / 2, w / 2, height), text,
                            text.size());
            }
            case GlyphPlacement::ShiftedRight: return Text(FontFace::Text, rect.translated(w * 2 / 5, 0), text, 1);
            case GlyphPlacement::ShiftedDown: return Text(FontFace::Text, rect.translated(0, h * 2 / 3), text, 1);
            case GlyphPlacement::ShiftedUp: return Text(FontFace::Text, rect.translated(0, -h / 4), text, 1);
            case GlyphPlacement::WideFromInside:
                return Text(FontFace::Text, QRect(rect.left() + w / 3, rect.top(), w * 5 / 3, h), text, 1);
            case GlyphPlacement::WideRightAligned:
                return Text(FontFace::Text, QRect(rect.right() + 1 - w * 5 / 3, rect.top(), w * 5 / 3, h), text, 1);
            default: return Text(FontFace::Text, rect, text, 1);
        }
    }

    // Draws text with a font that fits one character's advance to the box's
    // width (letters: the number of characters that share the box), centred.
    void Text(FontFace face, QRect box, const QString& text, qsizetype letters) {
        const int perLetter = std::max(1, box.width());
        const FittedFont& fitted = fonts_.Fitted(face, QSize(perLetter, box.height()));
        p_.setFont(fitted.Font);
        const qreal width = fitted.Advance * static_cast<qreal>(letters);
        const qreal left = box.left() + (letters > 1 ? (box.width() * 2 - width) / 2 : (box.width() - fitted.Advance) / 2);
        p_.drawText(QPointF(left, box.top() + fitted.Ascent), text);
    }

    // ---- Mosaics ----

    void DrawBlockMosaic(const TeletextCell& cell, QRect rect, const PlacedCell& at) {
        p_.fillRect(rect, Background(cell, at));
        const QColor colour = Colour(cell.Foreground);
        for (const teletext::PixelRect& r : teletext::SextantRects(cell.Glyph, rect.width(), rect.height()))
            p_.fillRect(QRect(QPoint(rect.left() + r.Left, rect.top() + r.Top),
                              QPoint(rect.left() + r.Right - 1, rect.top() + r.Bottom - 1)),
                        colour);
    }

    void DrawSmoothMosaic(const TeletextCell& cell, QRect rect, const PlacedCell& at) {
        const bool doubled = at.HeightRows == 2 || at.WidthCells == 2 || view_.Gross != teletext::GrossView::Off;
        const auto drawing = teletext::SmoothMosaicDrawing(cell.Glyph, rect.width(), rect.height(), doubled ? 4 : 2);
        const QColor foreground = Colour(cell.Foreground), background = Background(cell, at);
        p_.fillRect(rect, drawing.StartsInForeground ? foreground : background);
        if (drawing.Checker) return DrawChecker(rect, drawing.StartsInForeground ? background : foreground);
        p_.save();
        p_.translate(rect.topLeft());
        p_.setPen(Qt::NoPen);
        p_.setRenderHint(QPainter::Antialiasing, false);
        for (const teletext::MosaicShape& shape : drawing.Shapes) {
            const QColor& colour = shape.InBackground ? background : foreground;
            if (colour.alpha() == 0) p_.setCompositionMode(QPainter::CompositionMode_Source);
            p_.setBrush(colour);
            DrawShape(shape);
            p_.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
        p_.restore();
    }

    void DrawShape(const teletext::MosaicShape& shape) {
        const auto& pts = shape.Points;
        switch (shape.Kind) {
            case teletext::ShapeKind::Rectangle:
                p_.fillRect(QRect(QPoint(pts[0].X, pts[0].Y), QPoint(pts[1].X - 1, pts[1].Y - 1)), p_.brush());
                return;
            case teletext::ShapeKind::Ellipse:
                p_.drawEllipse(QRect(QPoint(pts[0].X, pts[0].Y), QPoint(pts[1].X - 1, pts[1].Y - 1)));
                return;
            case teletext::ShapeKind::Polygon: {
                QPolygon polygon;
                for (const auto& point : pts) polygon << QPoint(point.X, point.Y);
                p_.drawPolygon(polygon);
                return;
            }
        }
    }

    void DrawChecker(QRect rect, const QColor& colour) {
        for (int y = 0; y < rect.height(); y += 2)
            for (int x = 0; x < rect.width(); x += 2) {
                const bool set = ((x / 2) + (y / 2)) % 2 == 0;
                if (set) p_.fillRect(QRect(rect.left() + x, rect.top() + y, 2, 2).intersected(rect), colour);
            }
    }

    // ---- Views ----

    void DrawHex(QRect area) {
        p_.fillRect(area, Qt::black);
        p_.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p_.setPen(Qt::white);
        p_.setFont(fonts_.HexFont());
        for (const int row : teletext::RowsOnShow(view_.Gross)) {
            const int displayRow = *teletext::DisplayRowOf(row, view_.Gross);
            for (int column = 0; column < static_cast<int>(teletext::kRowColumns); ++column) {
                const auto code = page_.Grid.At(static_cast<std::size_t>(row), static_cast<std::size_t>(column)).RawCode;
                const QString digits = QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper();
                const QRect rect = CellRect(column, displayRow, view_, cell_);
                p_.drawText(rect, Qt::AlignLeft | Qt::AlignTop, digits.left(1));
                p_.drawText(rect, Qt::AlignRight | Qt::AlignBottom, digits.right(1));
            }
        }
    }

    void DrawTestOutlines() {
        p_.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p_.setPen(QColor(0, 0, 0xFF));
        p_.setBrush(Qt::NoBrush);
        for (const int row : teletext::RowsOnShow(view_.Gross)) {
            if (row < kTestRowFirst || row > kTestRowLast) continue;
            const int displayRow = *teletext::DisplayRowOf(row, view_.Gross);
            for (int column = 0; column < static_cast<int>(teletext::kRowColumns); ++column)
                if (page_.Grid.At(static_cast<std::size_t>(row), static_cast<std::size_t>(column)).RawCode >= kFirstCharacterCode)
                    p_.drawRect(CellRect(column, displayRow, view_, cell_).adjusted(0, 0, -1, -1));
        }
    }

    QPainter& p_;
    const teletext::ComposedPage& page_;
    const PageView& view_;
    QSize cell_;
    int rowHeight_;
    PageFonts fonts_;
};

}  // namespace

QSize PagePixelSize(const PageView& view, QSize cell) {
    return {static_cast<int>(teletext::kRowColumns) * cell.width(), teletext::DisplayRows(view) * RowHeight(view, cell)};
}

QRect CellRect(int column, int displayRow, const PageView& view, QSize cell) {
    const int rowHeight = RowHeight(view, cell);
    return {column * cell.width(), displayRow * rowHeight, cell.width(), rowHeight};
}

void PaintPage(QPainter& painter, const teletext::ComposedPage& page, const PageView& view, QSize cell) {
    PageDrawing(painter, page, view, cell).Draw();
}

QImage RenderPage(const teletext::ComposedPage& page, const PageView& view, QSize cell) {
    QImage image(PagePixelSize(view, cell), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    PaintPage(painter, page, view, cell);
    painter.end();
    return image;
}

}  // namespace vudodu::gui
