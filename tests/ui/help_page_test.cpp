// The help page beside the program explains the marks that open the battle log's lines, as the
// log writes them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/posix_library.h"
#include "simulation/battle_log.h"

namespace vkn::test {
namespace {

std::string Html(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if (c == '&') {
      out += "&amp;";
    } else {
      out += c;
    }
  }
  return out;
}

TEST(HelpPage, ExplainsEveryMarkOfTheBattleLog) {
  const std::filesystem::path page =
      std::filesystem::path(plat::PosixLibraryLoader().ProgramFolder()) / "1033" / "start.html";
  std::ifstream in(page);
  ASSERT_TRUE(in) << page;
  std::ostringstream text;
  text << in.rdbuf();
  const std::string html = text.str();
  // The mark is what comes before the line's own words.
  for (const std::string& line :
       {log_line::RunStarted(), log_line::Continued(), log_line::Paused("why"),
        log_line::ShotLanded("Tank"), log_line::UnitNotFound("Tank")}) {
    const std::string mark = line.substr(0, line.find(' '));
    EXPECT_NE(html.find("<code>" + Html(mark)), std::string::npos) << mark;
  }
  EXPECT_NE(html.find("<b>Paused: "), std::string::npos);
}

}  // namespace
}  // namespace vkn::test
