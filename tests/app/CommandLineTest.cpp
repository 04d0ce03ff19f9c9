// SPDX-License-Identifier: MIT
// The command line: what parse() takes and refuses, and the help and the manual page written from
// the same option table.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <vector>

#include "app/CommandLine.h"
#include "app/Version.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

namespace {

std::optional<std::string> parse(std::vector<std::string> args, CommandLine& out) {
  args.insert(args.begin(), "emberfrost");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  return CommandLine::parse(static_cast<int>(argv.size()), argv.data(), out);
}

struct Refused {
  std::vector<std::string> args;
  std::string error;
};

}  // namespace

TEST(CommandLine, RefusesBadCommandLinesWithTheLineThatSaysWhy) {
  const std::vector<Refused> cases = {
      {{"--frames"}, "--frames needs a whole number from 0 up"},
      {{"--frames", "-1"}, "--frames needs a whole number from 0 up"},
      {{"--frames", "12x"}, "--frames needs a whole number from 0 up"},
      {{"--frames", ""}, "--frames needs a whole number from 0 up"},
      {{"--seed", "seven"}, "--seed needs a whole number"},
      {{"--host", "phone"}, "--host needs script, desktop or desktop-ads"},
      {{"--scene"}, "--scene needs a scene index, name or file"},
      {{"--preview-width", "0"}, "--preview-width needs a whole number of pixels from 1 up"},
      {{"--preview-width", "100"}, "--preview-width goes with --preview FILE"},
      {{"--preview", "p.png"}, "--preview needs --scene S (the level to draw)"},
      {{"--headless"}, "--headless needs --frames K"},
      {{"--headless", "--window", "--frames", "1"}, "--headless and --window exclude each other"},
      {{"--monkey"}, "--monkey needs --headless"},
      {{"--record", "r.txt", "--headless", "--frames", "1"}, "--record records a play in a window; --headless runs replay one"},
      {{"--scenes"}, "unknown option \"--scenes\""},
      {{"-v"}, "unknown option \"-v\""},
  };
  for (const Refused& c : cases) {
    CommandLine cl;
    const std::optional<std::string> error = parse(c.args, cl);
    ASSERT_TRUE(error.has_value()) << c.args.front();
    EXPECT_EQ(*error, c.error) << c.args.front();
  }
}

TEST(CommandLine, TakesValuesAndSwitches) {
  CommandLine cl;
  ASSERT_EQ(parse({"--headless", "--scene", "easy-05", "--frames", "0", "--seed", "18446744073709551615", "--host", "desktop", "--input", "in.txt",
                   "--dump", "d.json", "--verbose", "-h", "--version"},
                  cl),
            std::nullopt);
  EXPECT_TRUE(cl.headless);
  EXPECT_EQ(cl.scene, "easy-05");
  EXPECT_EQ(cl.frames, 0);
  EXPECT_EQ(cl.seed, 18446744073709551615ull);
  EXPECT_TRUE(cl.seedGiven);
  EXPECT_EQ(cl.host, "desktop");
  EXPECT_EQ(cl.input, "in.txt");
  EXPECT_EQ(cl.dump, "d.json");
  EXPECT_TRUE(cl.verbose && cl.help && cl.version);
  EXPECT_FALSE(cl.window || cl.demo || cl.monkey);

  // A preview is drawn headless after one frame unless told otherwise.
  CommandLine preview;
  ASSERT_EQ(parse({"--scene", "7", "--preview", "p.png", "--preview-width", "480"}, preview), std::nullopt);
  EXPECT_TRUE(preview.headless);
  EXPECT_EQ(preview.frames, 1);
  EXPECT_EQ(preview.previewWidth, 480);
}

TEST(CommandLine, TheHelpTellsEveryOptionKeyAndFileInEightyColumns) {
  const std::string help = CommandLine::helpText();
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) {
    // Columns, not bytes: the help is ASCII apart from nothing.
    EXPECT_LE(line.size(), 80u) << line;
  }
  for (const CommandLine::Option& o : CommandLine::options()) {
    std::string label = "  ";
    if (!o.shortName.empty()) label += std::string(o.shortName) + ", ";
    label += o.name;
    EXPECT_NE(help.find("\n" + label), std::string::npos) << o.name;
    // Each option's text is there too (its first words; the rest is wrapped).
    EXPECT_NE(help.find(o.help.substr(0, o.help.find(' ', 20))), std::string::npos) << o.name;
  }
  for (const CommandLine::KeyHelp& k : CommandLine::keys()) EXPECT_NE(help.find("  " + std::string(k.keys)), std::string::npos) << k.keys;
  for (const CommandLine::FileHelp& f : CommandLine::files()) EXPECT_NE(help.find("  " + std::string(f.path)), std::string::npos) << f.path;
  for (const CommandLine::LineHelp& l : CommandLine::inputLines()) EXPECT_NE(help.find("  " + std::string(l.form)), std::string::npos) << l.form;
  for (std::string_view host : CommandLine::hosts()) EXPECT_NE(help.find(host), std::string::npos);
}

TEST(CommandLine, TheManualPageHasAnEntryForEveryOptionKeyAndFile) {
  const std::string page = CommandLine::manualPage("1.2.3+4.gabc", "2027-01-04");
  EXPECT_EQ(page.rfind(".TH EMBERFROST 6 \"2027-01-04\" \"emberfrost 1.2.3+4.gabc\" \"Games\"\n", 0), 0u) << page.substr(0, 80);
  // roff: a minus sign is \-, a plain - would be a hyphen (and break copying the option).
  auto roffed = [](std::string_view s) {
    std::string out;
    for (char c : s) out += c == '-' ? std::string("\\-") : std::string(1, c);
    return out;
  };
  for (const char* section :
       {".SH NAME\n", ".SH SYNOPSIS\n", ".SH OPTIONS\n", ".SH KEYS\n", ".SH INPUT FILES\n", ".SH FILES\n", ".SH ENVIRONMENT\n", ".SH EXIT STATUS\n"})
    EXPECT_NE(page.find(section), std::string::npos) << section;
  for (const CommandLine::Option& o : CommandLine::options()) {
    std::string entry = ".TP\n";
    if (!o.shortName.empty()) entry += "\\fB" + roffed(o.shortName) + "\\fR, ";
    entry += "\\fB" + roffed(o.name) + "\\fR";
    EXPECT_NE(page.find(entry), std::string::npos) << o.name;
  }
  for (const CommandLine::KeyHelp& k : CommandLine::keys()) EXPECT_NE(page.find(".TP\n\\fB" + roffed(k.keys) + "\\fR\n"), std::string::npos);
  for (const CommandLine::FileHelp& f : CommandLine::files()) EXPECT_NE(page.find(".TP\n\\fI" + roffed(f.path) + "\\fR\n"), std::string::npos);
  for (const CommandLine::LineHelp& l : CommandLine::inputLines()) EXPECT_NE(page.find(".TP\n\\fB" + roffed(l.form) + "\\fR\n"), std::string::npos);
  // A line starting with a dot or a quote is a roff request: only the page's own may (a text such
  // as ".json" at a line's start would vanish).
  const std::set<std::string> requests = {"TH", "nh", "SH", "TP", "PP", "B"};
  std::istringstream lines(page);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && (line[0] == '.' || line[0] == '\'')) {
      EXPECT_TRUE(requests.count(line.substr(1, line.find(' ') - 1))) << line;
    }
  }
}

TEST(CommandLine, TheProgramPrintsItsVersionAndItsHelp) {
  test::TempDir dir{"command-line"};
  const test::ProcessResult version = test::runProcess({EF_EMBERFROST_EXE, "--version"}, (dir / "v").string());
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "emberfrost " + std::string(gameVersion()) + "\n");
  const test::ProcessResult help = test::runProcess({EF_EMBERFROST_EXE, "--help"}, (dir / "h").string());
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out, CommandLine::helpText());
  const test::ProcessResult bad = test::runProcess({EF_EMBERFROST_EXE, "--versoin"}, (dir / "b").string());
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_EQ(bad.err.rfind("emberfrost: unknown option \"--versoin\"\nusage: emberfrost", 0), 0u) << bad.err;
}
