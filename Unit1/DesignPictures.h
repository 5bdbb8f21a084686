#pragma once
// The pictures stored with the window's design.
#include "platform/Bitmap.h"

struct DesignPictures {
    TPicture road;     // the road strip, 223 x 25
    TPicture backdrop; // sky, clouds, hills and grass, 227 x 47
    TPicture tree;     // 17 x 33, white is transparent
    TPicture rider;    // 57 x 76, white is transparent
    TPicture catA;     // 30 x 24, red is transparent
    TPicture catB;     // the same cat with its legs the other way
    TPicture police;   // 102 x 56, blue is transparent
};
