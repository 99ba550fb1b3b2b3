// The colours every viewer draws with.
#pragma once
#include "platform/platform.h"

// Mid grey is used for the waveform centre lines; the others are fixed RGB triples for separators,
// labels and waveform.
inline platform_colour grey_colour() { return platform_color(128, 128, 128); }
inline platform_colour white_colour() { return platform_color(255, 255, 255); }
inline platform_colour label_colour() { return platform_color(192, 192, 192); }
inline platform_colour waveform_colour() { return platform_color(255, 255, 0); }
