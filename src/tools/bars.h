// The button bar's and the gesture bar's rules that need no window: their
// stored texts, their files and how a click types into the game.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/modSpeech.h"

namespace bars {

inline constexpr int kButtons = 10;
inline constexpr int kGestures = 28;

inline constexpr const char* kButtonSection = "Button Bar";
inline constexpr const char* kGestureSection = "Gesture Bar";

// "Button 0" ... "Button 9".
std::string ButtonKey(int k);
const char* DefaultButtonText(int k);

// The lines of a button definition file, at most kButtons of them (an empty
// file gives none). False when the file cannot be read.
bool ReadButtonFile(const std::string& path, std::vector<std::string>& lines);
// The ten captions, one line each with CR LF, the target replaced only when
// the whole file was written.
bool WriteButtonFile(const std::string& path, const std::array<std::string, kButtons>& captions);

// The gesture texts of "Gestures.ini", stripped, at most kGestures; empty when
// the file cannot be read.
std::vector<std::string> ReadGestures(const std::string& path);

// What one click types and how: the caption and a blank, a leading Enter for
// a "/" command or with autotermination, a plain 100 ms wait after it.
std::string ButtonText(const std::string& caption);
modSpeech::SendOptions ButtonSend(const std::string& text, bool autoTerminate);

// A grave accent and the caption into the 3D client alone; the leading Enter
// only with autotermination.
std::string GestureText(const std::string& caption);
modSpeech::SendOptions GestureSend(bool autoTerminate);

}  // namespace bars
