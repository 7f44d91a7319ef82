/*
 * Writes a played session to a text file, one driver command per line. Apart from the opening
 * comment lines and the last frame count, all output passes through Command, which first writes
 * out the frames counted since the previous command. Open must succeed before Begin, and Begin
 * comes before Launch so that the replay has its clock and profile in place when the game starts.
 * Without an open file Command drops its line, so the window can report events without asking
 * whether it is recording.
 */
#include "app/window/session_recorder.h"

#include <array>
#include <charconv>
#include <nlohmann/json.hpp>

#include "platform/store/key_value_store.h"

namespace app {

namespace {

// The shortest text that reads back as the same float: the replay must see the same bits.
std::string FloatText(float v) {
  std::array<char, 32> buffer{};
  // to_chars ignores the locale and writes no terminating zero, so the string is built from the
  // pointer range.
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
  return {buffer.data(), end};
}

}  // namespace

// Begin copies just these keys, in this order; a stored key that is not listed does not reach the
// replay's profile.
const char* const SessionRecorder::kProfileKeys[] = {
    "startTimes",
    "stage",
    "tili",
    "isWaitingAddTili",
    "waitedAddTiliTimespan",
    "time",
    "lixian",
    "fishlv",
    "jinbi",
    "xianjin",
    "daibi",
    "linedistance",
    "hooknumber",
    "berate",
    "diyicidadian",
    "pzTimes",
    "ggl_ticket",
    "ggl_times",
    "isGGLLock",
    "isShowGGLbtn",
    "hasGGLtutorial",
    "pltimes",
    "isping",
    "shici",
    "EveryDayPingzicishu",
    "RecordDay",
    "haixingTimes",
    "toShowTicketTimes",
    "haveTicket",
    "shiB",
    "abcanshu",
    "fishfirst",
    "gaican",
    "tutorial",
    "doShowFirstGetMoneyTutorial",
    "isFirstGiveShown",
};

bool SessionRecorder::Open(const std::string& path, std::string& error) {
  out_.open(path, std::ios::out | std::ios::trunc);
  if (!out_) {
    error = "cannot write the recording " + path;
    return false;
  }
  return true;
}

void SessionRecorder::Begin(uint64_t seed, platform::LocalTime clockStart, const platform::KeyValueStore& store) {
  // The driver takes the seed from its own line among these comments.
  out_ << "# A window session, recorded by hookcaster --record. Replay it with\n"
       << "#   hookcaster-headless --store NEW.db --script THIS_FILE\n"
       << "# seed " << seed << '\n';
  Command("clock set " + platform::FormatIsoLocal(clockStart));
  for (const char* key : kProfileKeys) {
    const auto type = store.TypeOf(key);
    // An absent key is left out instead of written as 0 or empty text, so the replay's store lacks
    // it too.
    if (!type) {
      continue;
    }
    switch (*type) {
      case platform::StoredType::Int:
        Command(std::string("store set ") + key + " int " + std::to_string(store.GetInt(key, 0)));
        break;
      case platform::StoredType::Float:
        Command(std::string("store set ") + key + " float " + FloatText(store.GetFloat(key, 0)));
        break;
      case platform::StoredType::Text:
        // JSON quoting escapes line breaks, which keeps any text on a single command line.
        Command(std::string("store set ") + key + " text " + nlohmann::json(store.GetText(key, "")).dump());
        break;
    }
  }
}

void SessionRecorder::Command(const std::string& line) {
  if (!out_.is_open()) {
    return;
  }
  // After 12 calls of Frame, a press writes "frames 12" and then "pointer down". A second event
  // before the next frame gets no frames line, so both replay in the same frame.
  if (pendingFrames_ > 0) {
    out_ << "frames " << pendingFrames_ << '\n';
    pendingFrames_ = 0;
  }
  out_ << line << '\n';
}

void SessionRecorder::Launch() {
  held_ = false;
  Command("launch");
}

void SessionRecorder::Pointer(bool down, float x, float y) {
  // A down while the finger is already down moves it, exactly as a move does.
  const bool press = down && !held_;
  // `press` had to be worked out first, from the old state. Down, down, up is written as down,
  // move, up.
  held_ = held_ || down;
  Command(std::string("pointer ") + (press ? "down " : "move ") + FloatText(x) + " " + FloatText(y));
}

void SessionRecorder::PointerUp() {
  held_ = false;
  Command("pointer up");
}

void SessionRecorder::AdsAvailability(bool rewarded, bool interstitial) {
  Command(std::string("ads rewarded ") + (rewarded ? "on" : "off"));
  Command(std::string("ads interstitial ") + (interstitial ? "on" : "off"));
}

void SessionRecorder::AdFinished() {
  Command("ads finish");
}

void SessionRecorder::AdClosed() {
  Command("ads close");
}

// The window calls this before it runs the frame, so the jump lands ahead of that frame in the
// replay as well.
void SessionRecorder::ClockAdvance(int64_t seconds) {
  Command("clock advance " + std::to_string(seconds) + "s");
}

void SessionRecorder::End(bool playerQuit) {
  if (!out_.is_open()) {
    return;
  }
  // Command writes the remaining frames ahead of "quit". Without a quit no command follows, so
  // they are written directly here; otherwise the replay would stop short of the game's own exit.
  if (playerQuit) {
    Command("quit");
  } else if (pendingFrames_ > 0) {
    out_ << "frames " << pendingFrames_ << '\n';
    pendingFrames_ = 0;
  }
  out_.flush();
}

}  // namespace app
