#pragma once

#include <QString>

namespace halvane {

// The workbench's pictures: each resource number of the program and the file
// of the resource bundle that holds the picture.
struct Picture {
    int number;
    const char* file;
};

namespace picture {
inline constexpr Picture mainIcon{15, ":/icons/main.xpm"};
inline constexpr Picture routeIcon{16, ":/icons/route.xpm"};
inline constexpr Picture truckIcon{17, ":/icons/truck.xpm"};
inline constexpr Picture meadow{18, ":/bitmaps/meadow.xpm"};
inline constexpr Picture stone{19, ":/bitmaps/stone.xpm"};
inline constexpr Picture about{1600, ":/bitmaps/about.xpm"};
// The busy cursor's frames 0 .. 10, resources 59 .. 69.
inline QString busyCursorFile(int frame) {
    return QString(":/cursors/busy-%1.xpm").arg(frame, 2, 10, QChar('0'));
}
} // namespace picture

} // namespace halvane
