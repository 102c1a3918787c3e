// Writes the holdline(6) man page. Its OPTIONS section is read from the same option table as the
// command line and --help, so a new option shows up in all three at once.
//   holdline-manpage VERSION ASSETS_DIR OUT
#include <cstdio>
#include <fstream>
#include <string>

#include "Options.h"

namespace {

// Text as roff prints it literally: backslashes and hyphens escaped, and a line that would start
// with a dot or a quote (the "..." of a continued option) kept from being read as a request.
std::string roff(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

std::string page(const std::string& version, const std::string& assets) {
    std::string m;
    m += ".TH HOLDLINE 6 \"\" \"Holdline " + roff(version) + "\" \"Games\"\n";
    m += ".SH NAME\nholdline \\- a 2D defence shooter\n";
    m += ".SH SYNOPSIS\n.B holdline\n[\\fIoptions\\fR]\n";
    m += ".SH DESCRIPTION\n"
         "Enemies walk from the edges of the battlefield to the player's post; the soldier behind the wall "
         "turns his gun toward the mouse and fires. Ten guns, three skills and 36 levels on three "
         "difficulties, with a gun shop and an item shop around the battles.\n"
         ".PP\n"
         "Without options the game opens a window. With \\fB\\-\\-headless\\fR it runs without one, in fixed "
         "steps of 1/60 s, for tests and tools. Every value is checked before anything starts.\n";
    m += ".SH OPTIONS\n";
    for (const OptionHelp& o : optionHelp()) {
        // appended piece by piece: gcc 12 misreads "literal" + std::string here (-Wrestrict)
        m.append(".TP\n\\fB").append(roff(o.name)).append("\\fR");
        if (!o.value.empty()) m.append(" \\fI").append(roff(o.value)).append("\\fR");
        m.append("\n").append(roff((o.headlessOnly ? "headless only: " : "") + o.help)).append("\n");
    }
    m += ".SH FILES\n"
         ".TP\n\\fI$XDG_DATA_HOME/holdline/settings.sqlite\\fR\n"
         "The settings and progress of a game played in a window (\\fI~/.local/share/holdline\\fR when "
         "\\fBXDG_DATA_HOME\\fR is not set). A headless run without \\fB\\-\\-data\\-dir\\fR uses a fresh "
         "temporary folder and removes it at the end.\n"
         ".TP\n\\fI" +
         roff(assets) +
         "\\fR\n"
         "The game's pictures, sounds, texts and fonts, found from the executable's own place.\n";
    m += ".SH EXIT STATUS\n"
         "0 for a run that ended normally, 2 for a bad option, 1 when the game could not start (no display "
         "for a window, no renderer) or a dump or screenshot could not be written.\n";
    return m;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: holdline-manpage VERSION ASSETS_DIR OUT\n");
        return 2;
    }
    std::ofstream out(argv[3], std::ios::binary);
    out << page(argv[1], argv[2]);
    out.close();
    if (!out) {
        std::fprintf(stderr, "holdline-manpage: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
