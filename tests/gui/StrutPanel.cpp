// A desktop panel for the window tests: a dock window along the top or
// bottom edge of the screen (or of one monitor) that reserves its height
// with _NET_WM_STRUT_PARTIAL, as the task bars of GNOME, XFCE and Plasma
// do. It stays until it is killed.
//
//   test-panel top|bottom HEIGHT [X WIDTH]
//
// X and WIDTH narrow it to one monitor's columns (default: the whole
// screen). It prints "ready" once the panel is mapped.
#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

int usage()
{
    std::fputs("usage: test-panel top|bottom HEIGHT [X WIDTH]\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 5)
        return usage();
    const std::string edge = argv[1];
    const bool top = edge == "top";
    if (!top && edge != "bottom")
        return usage();
    const int height = std::atoi(argv[2]);
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fputs("test-panel: no X display\n", stderr);
        return 1;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const int x = argc == 5 ? std::atoi(argv[3]) : 0;
    const int width = argc == 5 ? std::atoi(argv[4]) : screen->width_in_pixels;
    if (height < 1 || width < 1)
        return usage();
    const int y = top ? 0 : screen->height_in_pixels - height;

    const xcb_window_t window = xcb_generate_id(connection);
    const std::array<std::uint32_t, 1> values = {screen->black_pixel};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, std::int16_t(x), std::int16_t(y),
                      std::uint16_t(width), std::uint16_t(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, XCB_CW_BACK_PIXEL, values.data());

    const xcb_atom_t dock = atom(connection, "_NET_WM_WINDOW_TYPE_DOCK");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atom(connection, "_NET_WM_WINDOW_TYPE"),
                        XCB_ATOM_ATOM, 32, 1, &dock);
    // left, right, top, bottom, then the start and end of each edge's span.
    std::array<std::uint32_t, 12> strut{};
    const auto last = std::uint32_t(x + width - 1);
    if (top) {
        strut[2] = std::uint32_t(height);
        strut[8] = std::uint32_t(x);
        strut[9] = last;
    } else {
        strut[3] = std::uint32_t(height);
        strut[10] = std::uint32_t(x);
        strut[11] = last;
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atom(connection, "_NET_WM_STRUT_PARTIAL"),
                        XCB_ATOM_CARDINAL, 32, 12, strut.data());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atom(connection, "_NET_WM_STRUT"), XCB_ATOM_CARDINAL,
                        32, 4, strut.data());
    // Placed where it says, as panels are: without the hint a window
    // manager may place it like any new window.
    std::array<std::uint32_t, 18> hints{};
    hints[0] = 1 | 2 | 4 | 8; // the user's and the program's position and size
    hints[1] = std::uint32_t(x);
    hints[2] = std::uint32_t(y);
    hints[3] = std::uint32_t(width);
    hints[4] = std::uint32_t(height);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32,
                        std::uint32_t(hints.size()), hints.data());
    const std::string name = "test-panel " + edge;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        std::uint32_t(name.size()), name.data());
    xcb_map_window(connection, window);
    xcb_flush(connection);
    std::puts("ready");
    std::fflush(stdout);
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection))
        std::free(event);
    xcb_disconnect(connection);
    return 0;
}
