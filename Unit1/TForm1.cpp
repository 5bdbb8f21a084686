/*
 * Builds the form from its design table, lists what the view draws, and runs handlers inside one
 * error boundary. Both timers' ticks enter through handle, so a tick that throws is reported like
 * a failed command and the view is still refreshed. FormCreate then loads the best times and
 * resets the ride, which needs the finished elements.
 */
#include "Unit1/TForm1.h"

namespace {

TImage picture(int left, int top, int width, int height, TPicture pic, bool stretch,
               bool transparent) {
    return TImage{left, top, width, height, std::move(pic), stretch, transparent};
}

// Colours are 0xRRGGBB: olive is 0x80 red, 0x80 green and no blue.
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kOlive = 0x808000;

} // namespace

// The design table, one element a line in creation order, kept by hand rather than by the
// formatter so that it reads like the design.
// clang-format off
TForm1::TForm1(Services services, const DesignPictures& p)
    : Image1(picture(0, 64, 250, 49, p.road, true, false)),
      Image2(picture(0, 0, 257, 49, p.backdrop, true, false)),
      Image3(picture(250, 64, 250, 49, p.road, true, false)),
      Image4(picture(168, 16, 25, 41, p.tree, false, true)),
      Image5(picture(80, 16, 25, 41, p.tree, false, true)),
      Label1{168, 144, "時速0キロ", kBlue, true},
      Label2{168, 168, "TIME 0秒", kRed, true},
      Image7(picture(336, 160, 33, 25, p.catA, false, true)),
      Image8(picture(288, 160, 33, 25, p.catB, false, true)),
      Image9(picture(270, 48, 33, 25, nullptr, false, true)),
      Image10(picture(270, 80, 33, 25, nullptr, false, true)),
      Image6(picture(16, 24, 49, 73, p.rider, true, true)),
      Image11(picture(270, 48, 105, 57, p.police, false, true)),
      Label3{8, 120, "残り5000", kOlive, true},
      Panel3{0, 140, 145, 49, "", Colour, true},
      Panel1{8, 0, 41, 41, "加速", kRed, true},
      Panel2{48, 0, 41, 41, "減速", kBlue, true},
      Button1{112, 0, 17, 17, "↑", true},
      Button2{101, 16, 20, 17, "←", true},
      Button3{120, 16, 20, 17, "→", true},
      Button4{112, 32, 17, 17, "↓", true},
      Memo1(9),
      Timer1(services.scheduler, 500, true),
      Timer2(services.scheduler, 1000, false),
      Nn1{"メニュー"},
      Nnn1{"リセット"},
      Exit1{"終了"},
      s1{"目的地"},
      s2{"東京"},
      s3{"アメリカ", true},
      N5{"南極"},
      N6{"月"},
      N2{"コントロール設定"},
      N3{"マウス", true},
      N4{"キーボード"},
      m_services(services) {
    // clang-format on
    Timer1.setOnTimer([this] { handle([this] { Timer1Timer(); }); });
    // Both callbacks capture this, so the form must stay at one address while its timers can fire.
    Timer2.setOnTimer([this] { handle([this] { Timer2Timer(); }); });
}

// Later entries cover earlier ones, so Image6 stands after the cats despite its number. The
// pointers are valid only as long as the form.
std::vector<TForm1::SceneElement> TForm1::scene() const {
    return {&Image1, &Image2, &Image3, &Image4,  &Image5, &Label1,  &Label2,
            &Image7, &Image8, &Image9, &Image10, &Image6, &Image11, &Label3};
}

void TForm1::handle(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        m_services.errors.showError(std::string(error.what()) + ".");
    }
    // Reached after a caught error too, since the handler may have changed state before throwing,
    // as arrive stops both timers before announceBestTime rethrows.
    if (afterEvent)
        afterEvent();
}

void TForm1::FormCreate() {
    Memo1.loadFromFile(BestTimesFile);
    // Follows the load because the captions it writes read Memo1; it also stops Timer1, which the
    // table creates enabled.
    shoki();
}
