// SPDX-License-Identifier: MIT
#include "app/CommandLine.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "platform/base/Concat.h"

namespace {

using platform::append;
using platform::concat;

template <class T>
bool number(std::string_view s, T& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

template <std::string CommandLine::*Field>
bool text(CommandLine& o, std::string_view v) {
  o.*Field = std::string(v);
  return true;
}

constexpr std::array<std::string_view, 3> kHosts{"script", "desktop", "desktop-ads"};

using O = CommandLine;

// The order is the order --help and the manual page list them in.
const std::array<CommandLine::Option, 23> kOptions{{
    {"--scene", "", "S",
     "The scene to start at: its index (2), its name in the scene list (easy-05, sandbox; see --list-scenes) or the path of a scene "
     "file. Without it the game starts at the splash page.",
     text<&O::scene>, nullptr, "needs a scene index, name or file"},
    {"--frames", "", "K",
     "Stop after K frames (also in a window, where each frame then steps 1/60 s like a headless one). Without it a window runs "
     "until it is closed.",
     [](O& o, std::string_view v) { return number(v, o.frames) && o.frames >= 0; }, nullptr, "needs a whole number from 0 up"},
    {"--headless", "", "",
     "Run without a window and without an audio device, at a fixed 1/60 s a frame; needs --frames. The same arguments give the "
     "same dump, run after run.",
     nullptr, &O::headless, ""},
    {"--window", "", "", "Open a window even for a scripted run (--frames, --input, --dump).", nullptr, &O::window, ""},
    {"--input", "", "FILE", "Play the input file FILE: keys, pointers, UI clicks and host answers by frame number (see INPUT FILES).",
     text<&O::input>, nullptr, "needs a file"},
    {"--record", "", "FILE", "Write the play in a window to FILE as an input file while it goes; --headless --input FILE replays it.",
     text<&O::record>, nullptr, "needs a file"},
    {"--dump", "", "FILE",
     "After the last frame, write the game's state to FILE as JSON: the scene, every object, the settings, the log and the host "
     "calls.",
     text<&O::dump>, nullptr, "needs a file"},
    {"--screenshot", "", "FILE", "Save the last frame as a 1280x720 PNG in FILE, also headless.", text<&O::screenshot>, nullptr, "needs a file"},
    {"--preview", "", "FILE",
     "Draw the whole level named by --scene into the PNG FILE, headless, 32 pixels a tile, after --frames K frames (1 without it).",
     text<&O::preview>, nullptr, "needs a file"},
    {"--preview-width", "", "W", "With --preview: make the picture W pixels wide.",
     [](O& o, std::string_view v) { return number(v, o.previewWidth) && o.previewWidth >= 1; }, nullptr, "needs a whole number of pixels from 1 up"},
    {"--settings", "", "FILE",
     "Read and write the settings (progress, sound, language) in FILE. Without it a window uses the player's settings file (see "
     "FILES) and a headless run keeps them in memory only.",
     text<&O::settings>, nullptr, "needs a file"},
    {"--seed", "", "N", "Seed the game's random source with N (default 1).",
     [](O& o, std::string_view v) {
       o.seedGiven = true;
       return number(v, o.seed);
     },
     nullptr, "needs a whole number"},
    {"--host", "", "NAME",
     "The stand-in for the phone app's host: script records the calls and answers nothing by itself (the default headless); "
     "desktop grants rewarded offers at once with a short note, shows no adverts and answers from its config (the default in a "
     "window); desktop-ads is the desktop host with the phone's simulated video and advert panels.",
     [](O& o, std::string_view v) {
       o.host = std::string(v);
       return std::find(kHosts.begin(), kHosts.end(), v) != kHosts.end();
     },
     nullptr, ""},
    {"--host-config", "", "FILE", "The desktop host's config (default: host/desktop.json in the assets folder).", text<&O::hostConfig>, nullptr,
     "needs a file"},
    {"--assets", "", "DIR", "Use the assets in DIR instead of the installed ones.", text<&O::assets>, nullptr, "needs a folder"},
    {"--demo", "", "", "Run a short scripted play with no window and tell what happened.", nullptr, &O::demo, ""},
    {"--list-scenes", "", "", "Print the scene list, a line a scene: INDEX NAME FILE.", nullptr, &O::listScenes, ""},
    {"--list-pictures", "", "", "Print the pictures the game draws, a line each: GALLERY NAME (no assets needed).", nullptr, &O::listPictures, ""},
    {"--verbose", "", "", "Print the game's log lines on the terminal as they are written.", nullptr, &O::verbose, ""},
    {"--timing", "", "", "Print where start-up, scene loads, frames and memory go, as lines starting \"timing:\" on the standard error.", nullptr,
     &O::timing, ""},
    {"--monkey", "", "", "With --headless: random input every frame, with checks that the game stays sound.", nullptr, &O::monkey, ""},
    {"--version", "", "", "Print the version and stop.", nullptr, &O::version, ""},
    {"--help", "-h", "", "Print this help and stop.", nullptr, &O::help, ""},
}};

const std::array<CommandLine::KeyHelp, 10> kKeys{{
    {"Left, Right, A, D", "run (the steered character)"},
    {"Up, W, Space", "jump (a press just before landing jumps on landing)"},
    {"Tab", "swap the steered character, however short the press"},
    {"Pause", "pause in a level"},
    {"Escape", "back: pause in a level; in the menu close the popup, or quit from the main screen (the settings are saved)"},
    {"Return, Space", "press the control with the keyboard focus (in the menu; Play on the main screen)"},
    {"Arrow keys", "move the keyboard focus in the menu"},
    {"F11", "fullscreen on and off"},
    {"Mouse, touch", "work the on-screen buttons; several fingers at once"},
    {"Game controller",
     "stick or d-pad run, south button jumps, a shoulder button swaps, Start pauses, East or Back is the back key; "
     "controllers can be plugged in and out while the game runs"},
}};

const std::array<CommandLine::LineHelp, 6> kInputLines{{
    {"N key down CODE, N key up CODE",
     "A key at frame N (1 is the first frame), by the game's key codes: 27 back, 273 up, 274 down, 275 right, 276 left, 9 swap, 13 "
     "return, 32 space."},
    {"N pointer down X Y [FINGER]",
     "Also pointer move and pointer up: a pointer in 1280x720 reference pixels, y down; FINGER 0 is the "
     "primary one."},
    {"N press PATH, N release PATH, N click PATH", "A control of the UI, by its object path (the names from the root joined by /)."},
    {"N pause, N resume", "The game going to the background and back."},
    {"N host OBJECT OPERATION [ARGUMENT]", "An answer of the phone app's host, as it would send it."},
    {"# text",
     "A comment; blank lines are skipped too. Frame numbers never go down; a malformed line stops the run before it starts, "
     "with FILE:LINE: and what is wrong."},
}};

const std::array<CommandLine::FileHelp, 5> kFiles{{
    {"$XDG_DATA_HOME/emberfrost/settings.json",
     "The player's settings: progress, sound, language (~/.local/share/emberfrost/settings.json when XDG_DATA_HOME is not set). "
     "Written through settings.json.tmp; a corrupt file is kept aside as settings.json.corrupt-N and the game plays on defaults."},
    {"/usr/share/emberfrost/assets",
     "The game's scenes, levels, templates, texts and sounds, found relative to the program (../share/emberfrost/assets); "
     "--assets or EMBERFROST_ASSETS name another folder."},
    {"/usr/share/emberfrost/assets/host/desktop.json", "The desktop host's answers to the service requests (--host-config)."},
    {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
     "The font the game's text is drawn in (found through fontconfig's fc-match; package fonts-wqy-microhei)."},
    {"FILE", "Written only when asked: --record, --dump, --screenshot and --preview."},
}};

const std::array<CommandLine::FileHelp, 4> kEnvironment{{
    {"EMBERFROST_SETTINGS", "The settings file a window uses (before the XDG data folder)."},
    {"EMBERFROST_ASSETS", "The assets folder (before the installed one; --assets wins)."},
    {"XDG_DATA_HOME", "Where the settings folder is (default ~/.local/share)."},
    {"SDL_VIDEODRIVER, DISPLAY, WAYLAND_DISPLAY", "The display the window opens on; with none of them the game runs the headless demo instead."},
}};

// Words of `text` in lines of at most `width` columns (a longer word stands alone).
std::string wrap(std::string_view text, std::size_t width, std::string_view indent) {
  std::string out, line;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    const std::string_view word = text.substr(at, end - at);
    at = end + 1;
    if (word.empty()) continue;
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      append(out, line, "\n");
      line.clear();
    }
    line += line.empty() ? std::string(indent) : " ";
    line += word;
  }
  append(out, line, "\n");
  return out;
}

// One entry as "  NAME  text...", the text in a column of its own, wrapped to 80 columns.
std::string entry(std::string_view name, std::string_view text, std::size_t column) {
  const std::string indent(column, ' ');
  std::string first = "  ";
  first += name;
  std::string body = wrap(text, 80, indent);
  if (first.size() + 2 <= column) {
    first.resize(column, ' ');
    append(first, std::string_view(body).substr(column));
    return first;
  }
  append(first, "\n", body);
  return first;
}

std::string optionLabel(const CommandLine::Option& o) {
  std::string label;
  if (!o.shortName.empty()) append(label, o.shortName, ", ");
  label += o.name;
  if (!o.argument.empty()) append(label, " ", o.argument);
  return label;
}

// "script or desktop": the hosts as the error line names them.
std::string hostChoices() {
  std::string list;
  for (std::size_t i = 0; i < kHosts.size(); ++i) append(list, i == 0 ? "" : i + 1 == kHosts.size() ? " or " : ", ", kHosts[i]);
  return list;
}

// Text for roff: backslashes doubled, minus signs marked, a line's leading dot or quote guarded.
std::string roff(std::string_view s) {
  std::string out;
  for (const char ch : s) {
    if (ch == '\\') out += "\\e";
    else if (ch == '-') out += "\\-";
    else out += ch;
  }
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

}  // namespace

std::span<const std::string_view> CommandLine::hosts() { return kHosts; }
std::span<const CommandLine::Option> CommandLine::options() { return kOptions; }
std::span<const CommandLine::KeyHelp> CommandLine::keys() { return kKeys; }
std::span<const CommandLine::FileHelp> CommandLine::files() { return kFiles; }
std::span<const CommandLine::FileHelp> CommandLine::environment() { return kEnvironment; }
std::span<const CommandLine::LineHelp> CommandLine::inputLines() { return kInputLines; }

std::string CommandLine::usage() {
  return "usage: emberfrost [--scene S] [--frames K] [--input FILE] [--dump FILE]\n"
         "                  [--settings FILE] [--seed N] [--screenshot FILE]\n"
         "                  [--headless | --window] [--assets DIR] [--host NAME]\n"
         "                  [--host-config FILE] [--verbose] [--monkey] [--timing]\n"
         "                  [--record FILE]\n"
         "       emberfrost --scene S --preview FILE [--preview-width W] [--frames K]\n"
         "       emberfrost --demo | --list-scenes | --version | --help\n";
}

std::string CommandLine::helpText() {
  std::string out = usage();
  out += "\n";
  out += wrap(
      "Ember & Frost: a puzzle platformer for a fire and an ice character who share each level. Without options the game opens a "
      "window at the splash page; where there is no display at all it runs the headless demo instead.",
      80, "");
  out += "\nOptions:\n";
  for (const Option& o : kOptions) {
    std::string text(o.help);
    if (o.name == "--host") append(text, " NAME is ", hostChoices(), ".");
    out += entry(optionLabel(o), text, 24);
  }
  out += "\nKeys in a window:\n";
  for (const KeyHelp& k : kKeys) out += entry(k.keys, k.action, 18);
  out += "\nInput files (--input, --record), a line an event:\n";
  for (const LineHelp& l : kInputLines) out += entry(l.form, l.meaning, 6);
  out += "\nFiles:\n";
  for (const FileHelp& f : kFiles) out += entry(f.path, f.what, 6);
  out += "\nEnvironment:\n";
  for (const FileHelp& e : kEnvironment) out += entry(e.path, e.what, 6);
  out += "\n";
  out += wrap(
      "Exit status: 0 done; 2 a bad command line, input file or scene (one line on the standard error says which file and "
      "where); 3 a --monkey check failed.",
      80, "");
  return out;
}

std::string CommandLine::manualPage(std::string_view version, std::string_view date) {
  std::string out;
  append(out, ".TH EMBERFROST 6 \"", date, "\" \"emberfrost ", roff(version), "\" \"Games\"\n");
  // Options are not hyphenated at line ends.
  out += ".nh\n";
  out += ".SH NAME\nemberfrost \\- a cooperative puzzle platformer for a fire and an ice character\n";
  out += ".SH SYNOPSIS\n.B emberfrost\n";
  for (const Option& o : kOptions) {
    if (o.name == "--help") continue;
    append(out, "[\\fB", roff(o.name), "\\fR");
    if (!o.argument.empty()) append(out, " \\fI", roff(o.argument), "\\fR");
    out += "]\n";
  }
  out += ".SH DESCRIPTION\n";
  out +=
      "The fire character and the ice character share each level: the player steers one at a time with the on\\-screen "
      "left, right, jump and swap buttons or the arrow keys.\n"
      "Water kills fire, fire kills ice, black goo and laser beams kill both; collect every diamond and bring both through the "
      "exit door.\n.PP\n"
      "Without options the game opens a window at the splash page, which leads to the main menu and its easy and normal level "
      "selects.\nWhere there is no display at all it runs the headless demo instead.\n"
      "The options below also drive the game without a window, for tests and level design.\n";
  out += ".SH OPTIONS\n";
  for (const Option& o : kOptions) {
    out += ".TP\n";
    if (!o.shortName.empty()) append(out, "\\fB", roff(o.shortName), "\\fR, ");
    append(out, "\\fB", roff(o.name), "\\fR");
    if (!o.argument.empty()) append(out, " \\fI", roff(o.argument), "\\fR");
    append(out, "\n", roff(o.help));
    if (o.name == "--host") append(out, " \\fINAME\\fR is ", roff(hostChoices()), ".");
    out += "\n";
  }
  out += ".SH KEYS\nIn a window:\n";
  for (const KeyHelp& k : kKeys) append(out, ".TP\n\\fB", roff(k.keys), "\\fR\n", roff(k.action), "\n");
  out += ".SH INPUT FILES\nThe files \\fB\\-\\-input\\fR plays and \\fB\\-\\-record\\fR writes hold an event a line:\n";
  for (const LineHelp& l : kInputLines) append(out, ".TP\n\\fB", roff(l.form), "\\fR\n", roff(l.meaning), "\n");
  out += ".SH FILES\n";
  for (const FileHelp& f : kFiles) append(out, ".TP\n\\fI", roff(f.path), "\\fR\n", roff(f.what), "\n");
  out += ".SH ENVIRONMENT\n";
  for (const FileHelp& e : kEnvironment) append(out, ".TP\n\\fB", roff(e.path), "\\fR\n", roff(e.what), "\n");
  out +=
      ".SH EXIT STATUS\n.TP\n0\nDone.\n.TP\n2\nA bad command line, a malformed input file or a scene that cannot be loaded; one "
      "line on the standard error names the file and the place.\n.TP\n3\nA check of \\fB\\-\\-monkey\\fR failed.\n";
  out +=
      ".SH EXAMPLES\n.TP\n\\fBemberfrost\\fR\nPlay in a window.\n.TP\n"
      "\\fBemberfrost \\-\\-headless \\-\\-scene easy\\-01 \\-\\-frames 600 \\-\\-screenshot shot.png\\fR\n"
      "Run the first easy level for ten seconds without a window and save its last frame.\n";
  return out;
}

std::optional<std::string> CommandLine::parse(int argc, char** argv, CommandLine& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    const auto it = std::find_if(kOptions.begin(), kOptions.end(),
                                 [&](const Option& opt) { return a == opt.name || (!opt.shortName.empty() && a == opt.shortName); });
    if (it == kOptions.end()) return concat("unknown option \"", a, "\"");
    if (it->flag) {
      o.*(it->flag) = true;
      continue;
    }
    const std::string needs = it->name == "--host" ? concat("needs ", hostChoices()) : std::string(it->needs);
    if (i + 1 >= argc || !it->set(o, argv[++i])) return concat(it->name, " ", needs);
  }
  if (!o.preview.empty()) {
    // A preview is drawn headless, after the frames asked for (one by default: every object started).
    if (o.scene.empty()) return "--preview needs --scene S (the level to draw)";
    if (o.window) return "--preview draws without a window; leave out --window";
    o.headless = true;
    if (o.frames < 0) o.frames = 1;
  } else if (o.previewWidth > 0) {
    return "--preview-width goes with --preview FILE";
  }
  if (o.headless && o.window) return "--headless and --window exclude each other";
  if (o.headless && o.frames < 0) return "--headless needs --frames K";
  if (o.monkey && !o.headless) return "--monkey needs --headless";
  if (!o.record.empty() && o.headless) return "--record records a play in a window; --headless runs replay one";
  return std::nullopt;
}
