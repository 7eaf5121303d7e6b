#pragma once
// Draws the graph on an off-screen picture of ScreenWidth x ScreenHeight and
// writes it as a JPEG file to OutputDir + JpgFileName.

#include "model/ViewerState.h"
#include "platform/Prompt.h"

#include <string>

namespace kurvato {

class TGrafU;

// What became of a save. Every failure has been shown through the prompt
// by the time it comes back; a cancelled save has shown nothing.
enum class GraphSaveOutcome { Saved, Cancelled, NoPicture, BadFileName, FolderNotMade, WriteFailed };

// The caption of a failed save's message, and its text when there is no
// memory for the picture.
inline constexpr const char* kSaveFailedCaption = "Billedet kan ikke gemmes";
std::string NoPictureMessage(const ViewerState& state);

// Draws the graph as the window does (DrawGraphPicture: the state changes as
// PrepareDrawing changes it) and writes it to OutputDir + JpgFileName.
// Creates OutputDir with any missing parents first. A failure is shown
// through `prompt` with the system's reason; the state keeps the OutputDir
// and JpgFileName it had.
GraphSaveOutcome SaveGraphJpeg(ViewerState& state, TGrafU& grafU, Prompt& prompt);

} // namespace kurvato
