#pragma once
// A picture element of the scene. The rules move it and swap its picture; the view draws it.
#include "platform/Bitmap.h"

struct TImage {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    TPicture Picture;         // empty: the element draws nothing
    bool Stretch = false;     // scale the picture to Width x Height, else natural size
    bool Transparent = false; // leave out the pixels of the picture's bottom-left colour
};
