// The waiting window's looks, pinned at a few pixels each: the read-outs' colours and their bold
// IPAPGothic at 12 pixels, the pads' colours and captions, and where the panel's controls lie.
#include "tests/widget/GameWindowTest.h"

#include <QImage>
#include <QPainter>

namespace {

// QRgb is laid out as 0xAARRGGBB, and QImage::pixel returns the alpha too, so each constant
// carries a full FF alpha; without it no comparison with an opaque pixel would match.
constexpr QRgb kLime = 0xFF00FF00;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kBlue = 0xFF0000FF;
constexpr QRgb kOlive = 0xFF808000;
constexpr QRgb kButtonFrame = 0xFF404040;

// The size is set in pixels, not points, so the reference glyphs do not change with the screen's
// resolution.
QFont describedFont(bool bold) {
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(12);
    font.setBold(bold);
    return font;
}

// QRect's bottom() and right() are the last row and column inside the rectangle, hence the <= in
// the loops. The area must lie within the image, as pixel() has no defined result outside it.
int countOtherThan(const QImage& image, const QRect& area, QRgb background) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixel(x, y) != background;
    return count;
}

bool contains(const QImage& image, const QRect& area, QRgb colour) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) == colour)
                return true;
    return false;
}

// How many pixels a text leaves in a box of the given background, drawn as described, counted
// over the box's first `columns` columns (all of them unless given).
int describedInk(const QString& text, const QFont& font, QSize box, QRgb background,
                 Qt::Alignment alignment, int columns = -1) {
    // This format reads back with alpha FF, so untouched pixels equal the background constant
    // exactly.
    QImage image(box, QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    painter.setFont(font);
    // Black serves for a text of another colour as well, because only pixels that differ from the
    // background are counted, smoothed edges included.
    painter.setPen(Qt::black);
    painter.drawText(QRect(QPoint(0, 0), box), alignment, text);
    painter.end();
    return countOtherThan(image, QRect(0, 0, columns < 0 ? box.width() : columns, box.height()),
                          background);
}

using LooksTest = GameWindowTest;

struct ReadOut {
    const char* caption;
    QPoint topLeft;
    QRgb colour;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ReadOut.
void PrintTo(const ReadOut& readOut, std::ostream* out) {
    *out << readOut.caption;
}

class ReadOutTest : public LooksTest, public ::testing::WithParamInterface<ReadOut> {};

} // namespace

TEST_P(ReadOutTest, IsDrawnInItsColourInBoldIPAPGothicOf12Pixels) {
    const ReadOut readOut = GetParam();
    const QString caption = QString::fromUtf8(readOut.caption);
    const QSize box(QFontMetrics(describedFont(true)).horizontalAdvance(caption) + 4, 14);
    const QRect area(readOut.topLeft, box);
    const QImage image = clientShot();
    EXPECT_TRUE(contains(image, area, readOut.colour));
    const int ink = countOtherThan(image, area, kLime);
    const int bold = describedInk(caption, describedFont(true), box, kLime, Qt::AlignLeft);
    const int regular = describedInk(caption, describedFont(false), box, kLime, Qt::AlignLeft);
    // The tolerance is a twentieth in whole numbers: a bold reference of 200 pixels accepts 190 to
    // 210.
    EXPECT_NEAR(ink, bold, bold / 20) << "regular would leave " << regular;
    // Closeness to bold proves little if both weights leave about the same ink, so the count must
    // also miss the regular one by more than a tenth.
    EXPECT_GT(std::abs(ink - regular), regular / 10);
    // Nothing of the text lies outside the box its font gives it.
    EXPECT_EQ(countOtherThan(image, QRect(area.topRight() + QPoint(1, 0), QSize(6, 14)), kLime), 0);
}

INSTANTIATE_TEST_SUITE_P(ThreeReadOuts, ReadOutTest,
                         ::testing::Values(ReadOut{"時速0キロ", {168, 144}, kBlue},
                                           ReadOut{"TIME 0秒", {168, 168}, kRed},
                                           ReadOut{"残り5000", {8, 120}, kOlive}));

// The three points outside lie one pixel beyond the pads: x 7 before the left edge at 8, x 89
// after the last column 48 + 41 - 1 = 88, and y 181 below the last row 180.
TEST_F(LooksTest, ThePadsAreRedAndBlueFromEdgeToEdgeWithTheirCaptions) {
    const QImage image = clientShot();
    const QRect accelerate(8, 140, 40, 41); // Panel2 lies over Panel1's last column
    const QRect brake(48, 140, 41, 41);
    const QSize padSize(41, 41);
    for (const auto& [pad, colour, caption] :
         {std::tuple{accelerate, kRed, "加速"}, std::tuple{brake, kBlue, "減速"}}) {
        for (const QPoint corner :
             {pad.topLeft(), pad.topRight(), pad.bottomLeft(), pad.bottomRight()})
            EXPECT_EQ(image.pixel(corner), colour) << corner.x() << "," << corner.y();
        const int ink = countOtherThan(image, pad, colour);
        // The caption is centred in the full 41 columns, but only the visible ones are counted: 40
        // for the accelerating pad, 41 for the braking one.
        const int described = describedInk(QString::fromUtf8(caption), describedFont(false),
                                           padSize, colour, Qt::AlignCenter, pad.width());
        EXPECT_NEAR(ink, described, described / 10) << caption;
    }
    // Around them the panel's lime.
    for (const QPoint outside : {QPoint(7, 150), QPoint(89, 150), QPoint(30, 181)})
        EXPECT_EQ(image.pixel(outside), kLime) << outside.x() << "," << outside.y();
}

TEST_F(LooksTest, ThePushButtonsFrameTheirDesignRectangles) {
    const QImage image = clientShot();
    struct Edge {
        QPoint at;
        bool frame;
    };
    // The panel's children are placed from its corner at 0, 140.
    const Edge edges[] = {
        {{112, 148}, true}, {{111, 148}, false}, {{128, 148}, true}, {{129, 148}, false},
        {{120, 140}, true}, {{120, 139}, false}, {{101, 164}, true}, {{100, 164}, false},
        {{139, 164}, true}, {{140, 164}, false}, {{112, 180}, true}, {{111, 180}, false},
        {{120, 188}, true}, {{120, 189}, false}, {{128, 180}, true}, {{129, 180}, false},
    };
    for (const Edge& edge : edges)
        EXPECT_EQ(image.pixel(edge.at), edge.frame ? kButtonFrame : kLime)
            << edge.at.x() << "," << edge.at.y();
}

TEST_F(LooksTest, ThePanelIsLimeWhereNoControlLies) {
    const QImage image = clientShot();
    // Columns 92 to 99 lie between the braking pad, which ends at 88, and the leftmost button
    // frame at 101.
    EXPECT_EQ(countOtherThan(image, QRect(92, 140, 8, 49), kLime), 0);
    // Rows 182 to 188 lie below the pads, whose last row is 180.
    EXPECT_EQ(countOtherThan(image, QRect(0, 182, 100, 7), kLime), 0);
}
