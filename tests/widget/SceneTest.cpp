// A screenshot of the client area, checked at pixels that prove the drawing order, the
// transparent colours, the positions and the nearest-neighbour stretching.
#include "tests/widget/GameWindowTest.h"

#include <QImage>
#include <QMainWindow>

#include <set>

using namespace testpictures;

namespace {

constexpr QRgb kLime = 0xFF00FF00;

class SceneTest : public GameWindowTest {
protected:
    static std::uint32_t at(const QImage& image, int x, int y) { return image.pixel(x, y); }

    // The scene alone, without the control panel, as a screen scaled by the factor shows it.
    QImage sceneAtScale(int factor) const {
        QWidget* client = window.centralWidget();
        QImage image(client->size() * factor, QImage::Format_RGB32);
        image.setDevicePixelRatio(factor);
        client->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        image.setDevicePixelRatio(1);
        return image;
    }
};

// How many pixels of the scaled image differ from the pixel of the image at its own size that
// they enlarge.
int pixelsUnlikeTheirSource(const QImage& scaled, const QImage& own, int factor) {
    int unlike = 0;
    for (int y = 0; y < scaled.height(); ++y)
        for (int x = 0; x < scaled.width(); ++x)
            unlike += scaled.pixel(x, y) != own.pixel(x / factor, y / factor);
    return unlike;
}

} // namespace

TEST_F(SceneTest, TheClientAreaIs242By193) {
    EXPECT_EQ(window.centralWidget()->size(), QSize(242, 193));
    EXPECT_EQ(clientShot().size(), QSize(242, 193));
}

TEST_F(SceneTest, OnAScaledScreenEveryPixelOfTheSceneIsASquareOfTheScale) {
    // A cat and the police car on the road too, so that every kind of picture is in the scene.
    form.Image9.Picture = form.Image7.Picture;
    form.Image9.Left = 200;
    form.Image11.Left = 100;
    const QImage own = sceneAtScale(1);
    for (int factor : {2, 3}) {
        const QImage scaled = sceneAtScale(factor);
        ASSERT_EQ(scaled.size(), own.size() * factor);
        EXPECT_EQ(pixelsUnlikeTheirSource(scaled, own, factor), 0) << factor;
    }
}

TEST_F(SceneTest, StretchedPicturesRepeatPixelsWithoutSmoothing) {
    const QImage image = clientShot();
    std::set<QRgb> colours;
    // Image1's road below the rider's column range and above the panel.
    for (int y = 64; y < 113; ++y)
        for (int x = 70; x < 242; ++x)
            colours.insert(at(image, x, y));
    EXPECT_EQ(colours, (std::set<QRgb>{kRoadDark, kRoadGrey}));
}

TEST_F(SceneTest, TheRiderIsDrawnOverTheRoadWithoutItsTransparentColour) {
    const QImage image = clientShot();
    // Image6 at 16, 24, 49 x 73: its picture's left third is white, the rest red.
    EXPECT_EQ(at(image, 50, 80), kRider);
    const QRgb throughRider = at(image, 20, 80);
    EXPECT_TRUE(throughRider == kRoadDark || throughRider == kRoadGrey) << std::hex << throughRider;
    // Above the road the backdrop shows through instead.
    EXPECT_EQ(at(image, 20, 30), kSky);
}

TEST_F(SceneTest, APictureAtNaturalSizeSitsAtItsElementsTopLeftAndIsClipped) {
    const QImage image = clientShot();
    // Image4 at 168, 16: a 17 x 33 tree in a 25 x 41 element, its white ring left out.
    EXPECT_EQ(at(image, 168, 16), kSky);
    EXPECT_EQ(at(image, 169, 17), kTree);
    EXPECT_EQ(at(image, 183, 47), kTree);
    EXPECT_EQ(at(image, 184, 30), kSky);
    // Stretched, the tree would reach down to 56.
    EXPECT_EQ(at(image, 175, 52), kLime);

    // The police car, 102 x 56 in a 105 x 57 element, with nothing beyond its picture.
    form.Image11.Left = 120;
    form.Image11.Top = 0;
    form.Image11.Picture = ringed(140, 80, kPolice, kBlue);
    const QImage clipped = clientShot();
    EXPECT_EQ(at(clipped, 224, 56), kPolice);
    EXPECT_NE(at(clipped, 226, 30), kPolice);
    EXPECT_NE(at(clipped, 150, 58), kPolice);
}

TEST_F(SceneTest, ThePanelLiesOverTheSpritesAndTheLabelsOverTheSpritesBeforeThem) {
    form.Image11.Left = 0;
    form.Image11.Top = 100;
    const QImage image = clientShot();
    // Above the panel the police car shows; on the panel its lime and the red pad.
    EXPECT_EQ(at(image, 100, 135), kPolice);
    EXPECT_EQ(at(image, 2, 145), kLime);
    EXPECT_EQ(at(image, 12, 144), kRed);
    EXPECT_EQ(at(image, 52, 144), kBlue);
    // Label3 at 8, 120 is opaque lime around its text and ends with its text.
    EXPECT_EQ(at(image, 8, 120), kLime);
    EXPECT_EQ(at(image, 5, 125), kPolice);
    EXPECT_EQ(at(image, 95, 125), kPolice);
}

TEST_F(SceneTest, ACatShowsOnceAFrameIsCopiedInWithoutItsTransparentColour) {
    form.Image9.Left = 100;
    const QImage empty = clientShot();
    EXPECT_EQ(at(empty, 110, 60), kLime);
    form.Image9.Picture = form.Image7.Picture;
    const QImage withCat = clientShot();
    EXPECT_EQ(at(withCat, 110, 60), kCat);
    EXPECT_EQ(at(withCat, 100, 48), kSky);
}

namespace {

class PaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};

} // namespace

TEST_F(SceneTest, TheSceneIsRepaintedAfterEveryEvent) {
    QTest::qWait(50);
    PaintCounter counter;
    window.centralWidget()->installEventFilter(&counter);
    form.handle([this] { form.migi(); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > 0; }, 1000));
    const QImage image = clientShot();
    EXPECT_EQ(at(image, 80, 80), kRider);
    EXPECT_NE(at(image, 50, 80), kRider);
}
