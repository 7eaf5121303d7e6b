#pragma once
// Text annotations laid on the graph: started with a text, they follow the
// mouse pointer until a first press drops them and a second fixes them.
// Only the newest takes part in the mouse handling. The count in use is the
// viewer state's TextBoxCount.

#include "model/ViewerState.h"
#include "platform/Canvas.h"

#include <array>
#include <string>

namespace kurvato {

class TGrafU;

struct TekstBox {
    int X = 0; // left edge of the text, window pixels
    int Y = 0; // bottom row of the text, window pixels
    std::string Text;
    bool Shown = false;
    bool Following = false;
    bool Dropped = false;
    bool Fixed = false;
};

inline constexpr int kMaxTextBoxes = 5;

class TextAnnotations {
public:
    explicit TextAnnotations(ViewerState& state) : state_(state) {}

    // The answer to the text question: a text starts a new annotation
    // (dropped when five are in use); the empty text removes the newest.
    // True when the graph is to be redrawn.
    bool MesBox(const std::string& answer);

    // A mouse press: true when it belongs to the newest annotation (which
    // is then dropped or fixed) instead of stepping the time window.
    bool MouseDown();

    // The pointer moved: true when the newest annotation follows it and
    // has moved with it.
    bool MouseMove(int x, int y);

    // Draws the shown annotations in use on `canvas` through the drawing
    // module's TextAt, so they scale with the rest of the graph.
    void DrawTextBoxes(const TGrafU& grafU, Canvas& canvas, int scaleX, int scaleY) const;

    // Entries 1..TextBoxCount are in use; entry 0 never is.
    std::array<TekstBox, kMaxTextBoxes + 1> TextBoxes{};

private:
    // TextBoxCount limited to the entries that exist.
    int count() const;
    TekstBox* newest();

    ViewerState& state_;
};

} // namespace kurvato
