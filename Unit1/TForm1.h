#pragma once
// The game's one window: its design (every element, the menus, the timers, the best-time lines),
// the boundary every event passes through, and the ride rules as its handlers and procedures.
// It knows nothing of the toolkit: a view draws it and forwards the player's input to it.
#include "Unit1/DesignPictures.h"
#include "Unit1/ride/RideState.h"
#include "platform/TButton.h"
#include "platform/TImage.h"
#include "platform/TLabel.h"
#include "platform/TMenuItem.h"
#include "platform/TPanel.h"
#include "platform/TStrings.h"
#include "platform/TTimer.h"
#include "platform/services.h"

#include <exception>
#include <functional>
#include <string>
#include <variant>
#include <vector>

class TForm1 {
public:
    TForm1(Services services, const DesignPictures& pictures);

    // The window's own looks.
    static constexpr const char* Caption = "PIKO!とことこ号 ver1.00";
    static constexpr int ClientWidth = 242;
    static constexpr int ClientHeight = 193;
    static constexpr int DesignLeft = 361;
    static constexpr int DesignTop = 276;
    static constexpr std::uint32_t Colour = 0x00FF00; // lime
    static constexpr const char* BestTimesFile = "piko.sav";

    // The scene's sprites and read-outs in creation order, which is also drawing order.
    using SceneElement = std::variant<const TImage*, const TLabel*>;
    std::vector<SceneElement> scene() const;

    // Runs one event's handler: an error abandons the rest of it and shows the error box.
    void handle(const std::function<void()>& handler);
    // Called after every handled event, so the view can show what the handler changed.
    std::function<void()> afterEvent;

    // Event handlers, named after their element and event.
    void FormCreate();
    void FormKeyDown(int key); // key: the virtual-key code (13 Enter, 37-40 arrows, 98-104 pad)
    void Timer1Timer();        // the drive tick
    void Timer2Timer();        // the clock tick
    void Panel1Click();        // accelerate pad
    void Panel2Click();        // brake pad
    void Button1Click();       // "↑"
    void Button2Click();       // "←"
    void Button3Click();       // "→"
    void Button4Click();       // "↓"
    void Nnn1Click();          // "リセット"
    void Exit1Click();         // "終了"
    void s2Click();            // destination "東京"
    void s3Click();            // destination "アメリカ"
    void N5Click();            // destination "南極"
    void N6Click();            // destination "月"
    void N3Click();            // mouse control
    void N4Click();            // keyboard control

    // The ride's procedures.
    void shoki();  // resets the ride
    void up();     // speeds up by 5
    void down();   // slows down by 5
    void ue();     // moves to the upper lane
    void shita();  // moves to the lower lane
    void hidari(); // moves one column left
    void migi();   // moves one column right
    void crash(const std::string& message);
    // Compares the ride with the destination's best and saves a new one, then announces it.
    void storeBestTime(int destination, int elapsed);

    RideState ride;

    // Elements, in creation order.
    TImage Image1;  // road strip
    TImage Image2;  // backdrop
    TImage Image3;  // road strip, following Image1
    TImage Image4;  // tree
    TImage Image5;  // tree
    TLabel Label1;  // speed read-out
    TLabel Label2;  // ride-time read-out
    TImage Image7;  // store of cat frame A, off screen
    TImage Image8;  // store of cat frame B, off screen
    TImage Image9;  // upper-lane cat
    TImage Image10; // lower-lane cat
    TImage Image6;  // the rider
    TImage Image11; // police car
    TLabel Label3;  // remaining-distance read-out
    TPanel Panel3;  // the on-screen control panel holding the six controls below
    TPanel Panel1;  // accelerate pad
    TPanel Panel2;  // brake pad
    TButton Button1;
    TButton Button2;
    TButton Button3;
    TButton Button4;
    TStrings Memo1; // the hidden line store of the best times
    TTimer Timer1;  // drives the scene
    TTimer Timer2;  // counts the seconds

    // The menu bar.
    TMenuItem Nn1;   // heading "メニュー"
    TMenuItem Nnn1;  // "リセット"
    TMenuItem Exit1; // "終了"
    TMenuItem s1;    // heading "目的地"
    TMenuItem s2;    // "東京"
    TMenuItem s3;    // "アメリカ"
    TMenuItem N5;    // "南極"
    TMenuItem N6;    // "月"
    TMenuItem N2;    // heading "コントロール設定"
    TMenuItem N3;    // "マウス"
    TMenuItem N4;    // "キーボード"

private:
    // Read-outs and destination captions, written as the reset and the ticks leave them.
    void writeRemaining();
    void writeElapsed();
    void writeSpeed();
    void writeDestinationCaptions();
    // The destination menu item of a destination code.
    TMenuItem& destinationItem(int code);
    void chooseDestination(int code);
    // Moves the rider one column left (-1) or right (+1), if there is one.
    void stepColumn(int direction);
    // The drive tick's parts.
    void advanceRoad();
    void parkObstaclesOffRoad();
    bool overlapsRider(const TImage& obstacle, int allowance) const;
    void moveCat(TImage& cat, std::int32_t& step, int pixels, int laneTop);
    void movePatrol();
    void arrive();
    // storeBestTime in its two halves, so that the arrival saves the record before its own box
    // and announces it after: what the comparison and the save came to, and its box and error.
    struct BestTimeOutcome {
        bool newBest = false;
        std::exception_ptr failure; // a line that is not a number, or a failed save
    };
    BestTimeOutcome saveBestTime(int destination, int elapsed);
    void announceBestTime(const BestTimeOutcome& outcome);
    // The clock tick's parts.
    void loopTune();
    void spawnObstacle();

    Services m_services;
};
