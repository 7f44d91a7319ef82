// The driver's commands for what the host and the network send the game: web answers and deep links.

#include <cmath>

#include "app/common/game_session.h"
#include "app/headless/scenario_driver.h"
#include "app/headless/script_tokens.h"

namespace app {

// Web and DeepLink check their words before they touch the session, so a refused command leaves it
// as it was. Web sets the reply code and delay in seconds on the scripted web client, and fails
// when the session has none. DeepLink passes one URI to the session's deep links.
ScenarioDriver::Answer ScenarioDriver::Web(const Words& args) {
  static const char* const kUsage = "web: usage: web reply CODE [after S]";
  if ((args.size() != 2 && args.size() != 4) || args[0] != "reply" || (args.size() == 4 && args[2] != "after")) {
    return Fail(kUsage);
  }
  platform::ScriptedWebClient* web = session_.scriptedWeb();
  if (web == nullptr) {
    return Fail("web: the game is on the real network; there is nothing to script");
  }
  platform::Value code;
  // ParseJsonWord must run first in this chain: `code` is read only once it is known to hold an
  // integer, so `200.5` or `"200"` is refused before the range test.
  std::string error;
  // 0 stands for a request that fails without any answer.
  if (!ParseJsonWord(args[1], code, error) || !code.is_number_integer() ||
      (code.get<int64_t>() != 0 && (code.get<int64_t>() < 100 || code.get<int64_t>() > 599))) {
    return Fail("web: the code must be an HTTP status from 100 to 599, or 0 for no answer");
  }
  double after = 0;
  if (args.size() == 4) {
    platform::Value seconds;
    if (!ParseJsonWord(args[3], seconds, error) || !seconds.is_number() || !std::isfinite(seconds.get<double>()) ||
        seconds.get<double>() < 0) {
      return Fail("web: 'after' takes a number of seconds, 0 or more");
    }
    after = seconds.get<double>();
  }
  web->SetReply(static_cast<int>(code.get<int64_t>()), after);
  return Ok();
}

ScenarioDriver::Answer ScenarioDriver::DeepLink(const Words& args) {
  if (args.size() != 1) {
    return Fail("deeplink: usage: deeplink URI (\"\" for an empty one)");
  }
  // Unquote turns the two-character word `""` into an empty URI, while a bare URI passes through
  // unchanged.
  session_.deepLinks().Open(Unquote(args[0]));
  return Ok();
}

}  // namespace app
