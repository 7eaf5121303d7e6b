#pragma once
// What the picture-saving tests share: a state of one station, Aabo, with
// its root in a temporary folder, and a save dialog that answers as told
// and keeps where it started and the name it suggested. `Answer` is what
// the dialog hands back: a path, or a path with the chosen format.

#include "graph/TGrafU.h"
#include "model/ViewerState.h"
#include "support/ScriptedPrompt.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

class QWidget;

namespace kurvato::test {

template <typename Answer>
class PictureSaveFixture : public ::testing::Test {
protected:
    // The picture's size is the screen's.
    void prepareState(int width, int height)
    {
        state.setStationList({"Aabo"});
        state.Stations(1).StationName = "Aabo";
        state.CurrentStation = 1;
        state.RootDir = folder.path();
        state.ScreenWidth = width;
        state.ScreenHeight = height;
        state.YMax = 10;
    }

    // A dialog runner that answers with `answer`.
    auto answering(const std::optional<Answer>& answer)
    {
        return [this, answer](QWidget*, const std::string& start, const std::string& suggested) {
            startFolder = start;
            suggestedName = suggested;
            return answer;
        };
    }

    TempFolder folder;
    ViewerState state;
    TGrafU grafU;
    ScriptedPrompt prompt;
    std::string startFolder;
    std::string suggestedName;
};

} // namespace kurvato::test
