/*
 * Paints the graph into an image of its own, preparing the state first because DrawGraph reads the
 * plan and colours set in that step.
 */
#include "graph/GraphPicture.h"

#include "graph/DrawGraph.h"
#include "graph/PrepareDrawing.h"
#include "platform/QPainterCanvas.h"

#include <QPainter>

namespace kurvato {

QImage DrawGraphPicture(ViewerState& state, TGrafU& grafU, Prompt& prompt)
{
    QImage picture = makePicture(state.ScreenWidth, state.ScreenHeight);
    if (picture.isNull())
        return picture;
    {
        // The inner block ends the painter before the picture is returned.
        QPainter painter(&picture);
        QPainterCanvas canvas(painter);
        const DrawingPlan plan = PrepareDrawing(state, grafU);
        DrawGraph(state, plan, grafU, canvas, 1, 1, prompt);
    }
    return picture;
}

} // namespace kurvato
