// The teletext page view and its drawing, checked pixel by pixel on images
// rendered without a window, on the widget, and on page images written by
// vudodu-screenshot --teletext.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

#include "qt/qt_text.h"
#include "gui_test_support.h"
#include "platform/files.h"
#include "sample_teletext.h"
#include "teletext/mosaic_shapes.h"
#include "teletext/page_fonts.h"
#include "teletext/page_painter.h"
#include "teletext/stored_pages.h"
#include "teletext/teletext_image.h"
#include "teletext/teletext_page_view.h"

namespace vudodu::gui::testing {
namespace {

using teletext::ComposedPage;
using teletext::PageView;
using teletext::TeletextCell;

// Every render in these tests uses 12×20 cells. A 40-column page is therefore 480 pixels wide, and
// 25 rows make it 500 pixels tall, which are the sizes the image-tool and cancel checks expect.
constexpr QSize kCell{12, 20};

// Starts from a default page and sets LastRow to 24, so rows 0 to 24 belong to the page and every
// render below spans 25 rows.
ComposedPage BlankPage() {
    ComposedPage page;
    page.LastRow = 24;
    return page;
}

// Takes row then column, unlike CellArea, and converts both to the size_t indices Grid.At wants.
// It returns a reference so that tests can set a cell's fields directly.
TeletextCell& At(ComposedPage& page, int row, int column) {
    return page.Grid.At(static_cast<std::size_t>(row), static_cast<std::size_t>(column));
}

// Takes column then row and gives the cell's pixel rectangle. For example, CellArea(7, 23) is x
// 84, y 460, 12×20. Passing rowHeight 40 gives the doubled bands of the gross views.
QRect CellArea(int column, int row, int rowHeight = kCell.height()) {
    return {column * kCell.width(), row * rowHeight, kCell.width(), rowHeight};
}

// Counts pixels exactly equal to the colour. QRect's bottom() and right() are inclusive, so a full
// 12×20 cell can give at most 240.
int PixelsOf(const QImage& image, QRect area, QRgb colour) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) count += image.pixel(x, y) == colour ? 1 : 0;
    return count;
}

// Counts pixels that differ from the colour. It is the area minus PixelsOf, so any ink on a black
// background shows up here.
int PixelsNot(const QImage& image, QRect area, QRgb colour) { return area.width() * area.height() - PixelsOf(image, area, colour); }

// Uses thresholds rather than an exact colour, so that blended edge pixels of an antialiased
// yellow glyph still count. Red and green must be above 128 and blue below 100.
int YellowPixels(const QImage& image, QRect area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            count += qRed(p) > 128 && qGreen(p) > 128 && qBlue(p) < 100 ? 1 : 0;
        }
    return count;
}

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

// Decodes the sample service into a function-local static store on the first call only. Every
// later call, from any test, returns that same store, so it is decoded once per run.
teletext::PageStore& FullService() {
    static teletext::PageStore store;
    static bool decoded = false;
    if (!decoded) {
        samplegen::DecodeFullTeletext(store);
        decoded = true;
    }
    return store;
}

// QTest::qExec runs each private slot below as one test case, in declaration order.
class TeletextPageViewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void BlockMosaicsSplitAtTheirBoundariesContiguousAndSeparated() {
        ComposedPage page = BlankPage();
        At(page, 5, 0).Glyph = 0xE03F;  // all six sextants, contiguous
        At(page, 5, 1).Glyph = 0xE07F;  // all six, separated
        const QImage image = RenderPage(page, {}, kCell);
        // Reads a pixel inside a row-5 cell. Row 5 starts at y 100 (5 × 20) and the column adds
        // column × 12.
        const auto pixel = [&](int column, int x, int y) { return image.pixel(column * 12 + x, 100 + y); };
        // Contiguous: one solid block, no gap at the splits x = 6, y = 7 and 13.
        QCOMPARE(PixelsOf(image, CellArea(0, 5), kWhite), 12 * 20);
        // Separated: one pixel of background around every sextant.
        for (const auto& [x, y, set] : {std::tuple{0, 0, false}, {1, 1, true}, {4, 5, true}, {5, 1, false}, {6, 1, false},
                                        {7, 1, true}, {11, 1, false}, {1, 6, false}, {1, 7, false}, {1, 8, true},
                                        {1, 12, false}, {1, 13, false}, {1, 14, true}, {1, 19, false}})
            QVERIFY2((pixel(1, x, y) == kWhite) == set, qPrintable(QStringLiteral("separated pixel %1,%2").arg(x).arg(y)));
    }

    // For three pages of the decoded service, each visible block-mosaic cell must hold exactly as
    // many foreground pixels as its sextant rectangles cover.
    void MosaicsOfTheFullServiceMatchTheirSextants() {
        for (const std::uint16_t number : {0x103, 0x211, 0x527}) {
            const auto page = teletext::ComposePage(FullService(), {number, 0}, {});
            QVERIFY(page);
            const QImage image = RenderPage(*page, {}, kCell);
            int mosaics = 0;
            for (int row = 1; row <= 23; ++row)
                for (int column = 0; column < 40; ++column) {
                    const TeletextCell& cell = page->Grid.At(static_cast<std::size_t>(row), static_cast<std::size_t>(column));
                    // Flashing and concealed cells are skipped: the concealed test below shows
                    // that their drawing also depends on the view's state. Non-mosaic glyphs are
                    // skipped too.
                    if (!teletext::IsBlockMosaic(cell.Glyph) || cell.Flash || cell.Concealed) continue;
                    ++mosaics;
                    // Resolves the cell's foreground index through the page's own colour table, so
                    // the check follows any redefined colours.
                    const auto& entry = page->Context.Colours[cell.Foreground];
                    const QRgb foreground = qRgb(entry.Red, entry.Green, entry.Blue);
                    int expected = 0;
                    // SextantRects treats Right and Bottom as exclusive, so each rectangle adds
                    // (Right − Left) × (Bottom − Top). A 6×7 sextant adds 42.
                    for (const auto& r : teletext::SextantRects(cell.Glyph, 12, 20))
                        expected += (r.Right - r.Left) * (r.Bottom - r.Top);
                    QCOMPARE(PixelsOf(image, CellArea(column, row), foreground), expected);
                }
            // Keeps the loop from passing with no mosaic cells checked at all.
            QVERIFY2(mosaics > 10, "the pages have mosaic rows");
        }
    }

    void DoubleHeightCoversTheRowBelowButNotInRowZero() {
        ComposedPage page = BlankPage();
        for (const int row : {0, 5}) {
            At(page, row, 0).Glyph = u'I';
            At(page, row, 0).Size = teletext::CellSize::DoubleHeight;
        }
        // Only row 6 is marked covered, so the row-5 letter may spill into it. Row 1 stays
        // uncovered, so the row-0 letter must not reach row 1.
        for (int column = 0; column < 40; ++column) At(page, 6, column).Covered = true;
        const QImage image = RenderPage(page, {}, kCell);
        QVERIFY(PixelsOf(image, CellArea(0, 5), kWhite) > 0);
        QVERIFY2(PixelsOf(image, CellArea(0, 6), kWhite) > 0, "the letter reaches into the covered row");
        QVERIFY(PixelsOf(image, CellArea(0, 0), kWhite) > 0);
        QCOMPARE(PixelsOf(image, CellArea(0, 1), kWhite), 0);
    }

    void GrossLowerHalfShowsRowsTwelveToTwentyFour() {
        ComposedPage page = BlankPage();
        At(page, 11, 0).Background = 1;  // red
        At(page, 12, 0).Background = 2;  // green
        At(page, 24, 0).Background = 4;  // blue
        PageView view;
        view.Gross = teletext::GrossView::LowerHalf;
        // In the lower half, each shown row is stretched to a 40-pixel band. Thirteen bands (rows
        // 12 to 24) give 480 × 520: band 0 is row 12's green, band 12 is row 24's blue, and row
        // 11's red appears nowhere.
        QImage image = RenderPage(page, view, kCell);
        QCOMPARE(image.size(), QSize(480, 13 * 40));
        QCOMPARE(image.pixel(5, 5), qRgb(0, 255, 0));
        QCOMPARE(image.pixel(5, 12 * 40 + 5), qRgb(0, 0, 255));
        QCOMPARE(PixelsOf(image, image.rect(), qRgb(255, 0, 0)), 0);
        view.Gross = teletext::GrossView::UpperHalf;
        // In the upper half, band 11 shows row 11's red, and band 12 again shows row 24's blue.
        image = RenderPage(page, view, kCell);
        QCOMPARE(image.pixel(5, 11 * 40 + 5), qRgb(255, 0, 0));
        QCOMPARE(image.pixel(5, 12 * 40 + 5), qRgb(0, 0, 255));
    }

    void HexShowsTwoDigitsPerCellForControlCodesToo() {
        // Text drawn by the Wine fonts differs, so the test is skipped there.
        if (vudodu::testing::RunsUnderWine()) QSKIP(kWineDrawsOtherwise);
        ComposedPage page = BlankPage();
        At(page, 1, 0).RawCode = 0x0D;
        At(page, 1, 1).RawCode = 0x00;
        At(page, 1, 2).RawCode = 0x0D;
        PageView view;
        view.Hex = true;
        const QImage image = RenderPage(page, view, kCell);
        // Each hex cell must put ink both in its top-left 6×10 quarter and in the quarter starting
        // at its centre, one digit in each.
        for (const int column : {0, 1}) {
            const QRect cell = CellArea(column, 1);
            QVERIFY(PixelsNot(image, QRect(cell.topLeft(), QSize(6, 10)), kBlack) > 0);
            QVERIFY(PixelsNot(image, QRect(cell.center(), QSize(6, 10)), kBlack) > 0);
        }
        // The drawing follows RawCode alone. Two cells with 0x0D must come out identical, and 0x00
        // must look different.
        QVERIFY2(image.copy(CellArea(0, 1)) != image.copy(CellArea(1, 1)), "0D and 00 differ");
        QCOMPARE(image.copy(CellArea(0, 1)), image.copy(CellArea(2, 1)));
    }

    void BoxedViewIsTransparentOutsideTheBoxes() {
        if (vudodu::testing::RunsUnderWine()) QSKIP(kWineDrawsOtherwise);
        ComposedPage page = BlankPage();
        page.Boxed = true;
        At(page, 20, 10).Boxed = true;
        At(page, 20, 10).Glyph = u'A';
        PageView view;
        view.AllowBoxing = true;
        // A boxed page with AllowBoxing set leaves every pixel outside the one boxed cell fully
        // transparent. The cell itself has ink, and its left edge column is opaque from top to
        // bottom.
        const QImage image = RenderPage(page, view, kCell);
        const QRect box = CellArea(10, 20);
        QCOMPARE(PixelsNot(image, box, kBlack) > 0, true);
        int opaqueOutside = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (!box.contains(x, y) && qAlpha(image.pixel(x, y)) != 0) ++opaqueOutside;
        QCOMPARE(opaqueOutside, 0);
        for (int y = box.top(); y <= box.bottom(); ++y) QCOMPARE(qAlpha(image.pixel(box.left(), y)), 255);
    }

    void MixShowsOnlyCharactersAndShapesWithoutAntialiasing() {
        ComposedPage page = BlankPage();
        At(page, 3, 0).Glyph = u'W';
        // The blue background set here must not appear in the mix view.
        At(page, 3, 0).Background = 4;
        At(page, 3, 1).Glyph = 0xE0CE;  // the large circle
        PageView view;
        view.Mix = true;
        const QImage image = RenderPage(page, view, kCell);
        QVERIFY(PixelsOf(image, CellArea(0, 3), kWhite) > 0);
        QVERIFY(PixelsOf(image, CellArea(1, 3), kWhite) > 0);
        // Without antialiasing, every pixel is either fully transparent or exactly white. A
        // blended edge would give a grey pixel and fail.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                QVERIFY2(qAlpha(p) == 0 || p == kWhite, qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
            }
    }

    void FlashingCellsAreHiddenInTheHiddenPhase() {
        ComposedPage page = BlankPage();
        At(page, 2, 0).Glyph = u'X';
        At(page, 2, 0).Flash = true;
        At(page, 2, 0).Background = 1;
        PageView view;
        // In the default view the flashing letter is drawn. In the Hidden phase, all 240 pixels of
        // the cell show only its red background.
        QVERIFY(PixelsOf(RenderPage(page, view, kCell), CellArea(0, 2), kWhite) > 0);
        view.Flash = teletext::FlashPhase::Hidden;
        const QImage hidden = RenderPage(page, view, kCell);
        QCOMPARE(PixelsOf(hidden, CellArea(0, 2), qRgb(255, 0, 0)), 12 * 20);
    }

    void ConcealedTextShowsWithReveal() {
        ComposedPage page = BlankPage();
        At(page, 2, 0).Glyph = u'X';
        At(page, 2, 0).Concealed = true;
        PageView view;
        // Concealed text leaves no white in its cell until kOptionReveal is set in OptionsWord.
        QCOMPARE(PixelsOf(RenderPage(page, view, kCell), CellArea(0, 2), kWhite), 0);
        view.OptionsWord |= teletext::kOptionReveal;
        QVERIFY(PixelsOf(RenderPage(page, view, kCell), CellArea(0, 2), kWhite) > 0);
    }

    void AllThirtyTwoColoursComeFromTheColourTable() {
        ComposedPage page = BlankPage();
        page.Context.Level = teletext::PresentationLevel::Level25;
        page.Context.Colours[20] = {0x12, 0x34, 0x56, 0};  // redefined as by X/28/0
        // Cells 0 to 31 of row 4 each take one colour index as their background. The centre pixel
        // of each cell is then compared against the table.
        for (int colour = 0; colour < 32; ++colour) At(page, 4, colour).Background = static_cast<std::uint8_t>(colour);
        const QImage image = RenderPage(page, {}, kCell);
        for (int colour = 0; colour < 32; ++colour) {
            const auto& entry = page.Context.Colours[static_cast<std::size_t>(colour)];
            // In this plain render, the transparent colour index comes out black rather than its
            // table entry.
            const QRgb expected = colour == teletext::kTransparentColour ? kBlack : qRgb(entry.Red, entry.Green, entry.Blue);
            QCOMPARE(image.pixel(CellArea(colour, 4).center()), expected);
        }
        // Checks that entry 20 shows its redefined value, so the drawing does not use the default
        // table.
        QCOMPARE(image.pixel(CellArea(20, 4).center()), qRgb(0x12, 0x34, 0x56));
    }

    void TestModeOutlinesCellsWithCharacterCodes() {
        ComposedPage page = BlankPage();
        At(page, 2, 0).RawCode = 0x41;
        At(page, 2, 1).RawCode = 0x07;
        PageView view;
        view.Test = true;
        const QImage image = RenderPage(page, view, kCell);
        // In test mode, the cell with 0x41 is outlined in blue at its top-left pixel, while the
        // cell with 0x07 is left black there.
        QCOMPARE(image.pixel(CellArea(0, 2).topLeft()), qRgb(0, 0, 255));
        QCOMPARE(image.pixel(CellArea(1, 2).topLeft()), kBlack);
        At(page, 0, 0).RawCode = 0x41;
        // The same code in row 0 gets no outline.
        QCOMPARE(RenderPage(page, view, kCell).pixel(CellArea(0, 0).topLeft()), kBlack);  // row 0 has no outlines
    }

    void CancelDrawsNothing() {
        ComposedPage page = BlankPage();
        At(page, 2, 0).Glyph = u'X';
        At(page, 2, 0).Background = 1;
        PageView view;
        view.Cancel = true;
        // With Cancel set, even the red background and the letter are not drawn: all 480 × 500
        // pixels stay black.
        QCOMPARE(PixelsOf(RenderPage(page, view, kCell), QRect(0, 0, 480, 500), kBlack), 480 * 500);
    }

    void ViewRunsTheFlashTimerOnlyForFlashingPages() {
        TeletextPageView view;
        // The widget's object name is part of what is checked.
        QCOMPARE(view.objectName(), QStringLiteral("TeletextRichEdit"));
        ComposedPage page = BlankPage();
        view.SetPage(page);
        // A page without flashing content must not start the flash timer. Setting a flashing cell
        // with Flash.Upper starts it.
        QVERIFY(!view.FlashTimerActive());
        At(page, 2, 0).Glyph = u'X';
        At(page, 2, 0).Flash = true;
        page.Flash.Upper = true;
        view.SetPage(page);
        QVERIFY(view.FlashTimerActive());
        // Three ticks switch the phase to Hidden and three more switch it back to Shown. Each
        // phase is then checked on the grabbed widget image.
        for (int tick = 0; tick < 3; ++tick) view.FlashTick();
        QCOMPARE(view.View().Flash, teletext::FlashPhase::Hidden);
        view.resize(view.sizeHint());
        const QImage hidden = view.grab().toImage();
        QCOMPARE(PixelsOf(hidden, CellArea(0, 2), kWhite), 0);
        for (int tick = 0; tick < 3; ++tick) view.FlashTick();
        QCOMPARE(view.View().Flash, teletext::FlashPhase::Shown);
        QVERIFY(PixelsOf(view.grab().toImage(), CellArea(0, 2), kWhite) > 0);
    }

    void ViewReportsClickedCellsAndCopiesTheSelectedText() {
        const auto page = teletext::ComposePage(FullService(), {0x103, 0}, {});
        QVERIFY(page);
        TeletextPageView view;
        view.SetPage(*page);
        view.resize(view.sizeHint());
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QSignalSpy clicked(&view, &TeletextPageView::cellClicked);
        // A click on the centre of column 7, row 23 emits cellClicked once, with row 23 first and
        // column 7 second.
        QTest::mouseClick(&view, Qt::LeftButton, {}, CellArea(7, 23).center());
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(clicked[0][0].toInt(), 23);
        QCOMPARE(clicked[0][1].toInt(), 7);
        // Drag over "VUDodu" in the header, then Ctrl+C.
        QTest::mousePress(&view, Qt::LeftButton, {}, CellArea(8, 0).center());
        QTest::mouseMove(&view, CellArea(13, 0).center());
        QTest::mouseRelease(&view, Qt::LeftButton, {}, CellArea(13, 0).center());
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(view.SelectedText(), QStringLiteral("VUDodu"));
        const QImage selected = view.grab().toImage();
        // Selected cells are drawn inverted, so column 8's corner is white. Column 14, just past
        // the selection, stays black.
        QCOMPARE(selected.pixel(CellArea(8, 0).topLeft()), kWhite);  // shown inverted
        QCOMPARE(selected.pixel(CellArea(14, 0).topLeft()), kBlack);
        // Ctrl+C puts the selection on the clipboard both as plain text and as RTF data.
        QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
        const QMimeData* copied = QApplication::clipboard()->mimeData();
        QVERIFY(copied);
        QCOMPARE(copied->text(), QStringLiteral("VUDodu"));
        QVERIFY(copied->data(QStringLiteral("text/rtf")).startsWith("{\\rtf1"));
    }

    void GrossClicksMapToPageRows() {
        TeletextPageView view;
        view.SetPage(BlankPage());
        view.SetGross(teletext::GrossView::LowerHalf);
        // In the lower gross view the bands are 40 pixels tall. At x 30, 30 / 12 gives column 2.
        // Band 0 maps to page row 12 and band 12 to row 24. A point below the thirteenth band maps
        // to no cell.
        QCOMPARE(view.CellAt(QPoint(30, 5)), std::optional(CellPosition{12, 2}));
        QCOMPARE(view.CellAt(QPoint(30, 12 * 40 + 5)), std::optional(CellPosition{24, 2}));
        QCOMPARE(view.CellAt(QPoint(30, 13 * 40 + 5)), std::nullopt);
    }

    void PageImageToolWritesExactlyThePage() {
        TestFolder folder;
        // Writes the sample stream to a temporary file so the tool can read it as its input.
        const std::string stream = folder.Utf8(QStringLiteral("full.ts"));
        std::error_code error;
        QVERIFY(platform::WriteWholeFile(stream, samplegen::MakeFullTeletextStream(), error));
        const QString out = folder.File(QStringLiteral("page.png"));
        QCOMPARE(RunTeletextImage({QStringLiteral("--teletext"), QStringLiteral("103"), out, QString::fromStdString(stream)}), 0);
        QImage image(out);
        // Without --cell, the tool's page 103 is 480 × 500 and equal pixel for pixel to RenderPage
        // with 12×20 cells.
        QCOMPARE(image.size(), QSize(480, 500));
        const auto page = teletext::ComposePage(FullService(), {0x103, 0}, {});
        QCOMPARE(image.convertToFormat(QImage::Format_ARGB32), RenderPage(*page, {}, kCell).convertToFormat(QImage::Format_ARGB32));

        QCOMPARE(RunTeletextImage({QStringLiteral("--teletext"), QStringLiteral("105/0002"), QStringLiteral("--cell"),
                                   QStringLiteral("8x10"), out, QString::fromStdString(stream)}),
                 0);
        // With --cell 8x10, the image is 40 × 8 by 25 × 10, that is 320 × 250.
        QCOMPARE(QImage(out).size(), QSize(320, 250));
        // Page 1FE returns exit code 1. Page 99 and the view name "sideways" each return 2.
        QCOMPARE(RunTeletextImage({QStringLiteral("--teletext"), QStringLiteral("1FE"), out, QString::fromStdString(stream)}), 1);
        QCOMPARE(RunTeletextImage({QStringLiteral("--teletext"), QStringLiteral("99"), out, QString::fromStdString(stream)}), 2);
        QCOMPARE(RunTeletextImage({QStringLiteral("--teletext"), QStringLiteral("103"), QStringLiteral("--view"),
                                   QStringLiteral("sideways"), out, QString::fromStdString(stream)}),
                 2);
    }

    void BoxedSubtitleOfTheCaptureKeepsItsAccents() {
        if (vudodu::testing::RunsUnderWine()) QSKIP(kWineDrawsOtherwise);
        // Reads a capture from the shared test data and skips the test when that file is absent.
        const QString capture = QStringLiteral(VUDODU_SHARED_TESTDATA "/test-012.ts");
        if (!QFile::exists(capture)) QSKIP("../shared/testdata/test-012.ts is not there");
        TestFolder folder;
        const QString out = folder.File(QStringLiteral("subtitle.png"));
        QCOMPARE(RunTeletextImage({QStringLiteral("--teletext"), QStringLiteral("889"), QStringLiteral("--view"),
                                   QStringLiteral("boxed"), out, capture}),
                 0);
        const QImage image = QImage(out).convertToFormat(QImage::Format_ARGB32);
        // In the boxed view, the image corner outside any box is fully transparent.
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        // Row 22 holds "- Il hurlait à pleins poumons." in boxes: opaque, with
        // the accent above the a in column 18 (column 14 holds an a without one).
        QCOMPARE(qAlpha(image.pixel(CellArea(20, 22).center())), 255);
        // Takes the top 6 pixels of a row-22 cell, where an accent above a lowercase letter is
        // drawn.
        const auto top = [&](int column) { return QRect(CellArea(column, 22).topLeft(), QSize(12, 6)); };
        QCOMPARE(YellowPixels(image, top(14)), 0);
        QVERIFY(YellowPixels(image, top(18)) > 0);
    }

    // Windows' own fonts draw the page where the system has them; the free
    // faces stay behind them for the characters they lack.
    void WindowsFontsComeFirstWhereInstalled() {
        // These four families stand for an installed Windows font set. Each case passes either
        // none of them or all of them as installed.
        const QStringList windows = {QStringLiteral("Arial"), QStringLiteral("Courier New"),
                                     QStringLiteral("Lucida Sans Unicode"), QStringLiteral("Tahoma")};
        const struct {
            FontFace Face;
            QStringList Installed;
            QStringList Expected;
        } cases[] = {
            {FontFace::Text, {}, {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("FreeMono")}},
            {FontFace::Text, windows,
             {QStringLiteral("Courier New"), QStringLiteral("DejaVu Sans Mono"), QStringLiteral("FreeMono")}},
            {FontFace::Symbol, {}, {QStringLiteral("DejaVu Sans"), QStringLiteral("FreeSerif")}},
            {FontFace::Symbol, windows,  // no Cambria: the next font the window knows for its symbols
             {QStringLiteral("Lucida Sans Unicode"), QStringLiteral("DejaVu Sans"), QStringLiteral("FreeSerif")}},
            {FontFace::Narrow, windows,
             {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}},
        };
        // The expected lists show the order. With Windows fonts installed, one of them comes
        // first: Courier New for text, Lucida Sans Unicode for symbols, Arial for narrow. The free
        // faces follow it. With none installed, only the free faces are listed.
        for (const auto& each : cases) QCOMPARE(PageFontFamilies(each.Face, each.Installed), each.Expected);
    }

    void PageTextIsCourierNewWhereInstalled() {
        if (!QFontDatabase::families().contains(QStringLiteral("Courier New")))
            QSKIP("Courier New is not installed here (it is on Windows; Linux and Wine have free fonts only)");
        // QFontInfo reports the family that was actually resolved for the fitted 12×20 text font,
        // not the family that was requested.
        PageFonts fonts(true);
        QCOMPARE(QFontInfo(fonts.Fitted(FontFace::Text, QSize(12, 20)).Font).family(), QStringLiteral("Courier New"));
    }
};

}  // namespace

// Runs every slot of the test class with the given command line and returns QTest::qExec's result,
// which is nonzero when any test fails.
int RunTeletextPageViewTests(int argc, char** argv) {
    TeletextPageViewTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace vudodu::gui::testing

#include "teletext_page_view_test.moc"
