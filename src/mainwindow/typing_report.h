// What a window tells the user after it has typed into the game: the typing
// layer only reports how a send ended.
#pragma once

#include "model/modSpeech.h"

namespace mainwindow {

// A line the game stopped taking says how far it got (exclamation, the
// program's title); every other result says nothing here.
void ReportSend(const modSpeech::SendResult& r);

}  // namespace mainwindow
