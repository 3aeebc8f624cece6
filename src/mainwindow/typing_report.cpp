#include "mainwindow/typing_report.h"

#include "model/modMain.h"
#include "platform/seam.h"

namespace mainwindow {

void ReportSend(const modSpeech::SendResult& r) {
    if (r.status != modSpeech::SendResult::Stalled) return;
    platform::Prompts().MsgBox(modSpeech::StalledMessage(r), platform::vbExclamation, modMain::gAppTitle);
}

}  // namespace mainwindow
