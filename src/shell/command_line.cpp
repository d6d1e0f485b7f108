/*
 * Turns the program's arguments into a CommandLine; parsing and the usage text share describe(),
 * so the help lists exactly the options that are accepted.
 */
#include "shell/command_line.h"

#include <QCommandLineParser>

namespace halvane {

namespace {

void describe(QCommandLineParser& parser) {
    parser.setApplicationDescription("The Halvane workbench.");
    parser.addHelpOption();
    parser.addOption({"setup", "Load the setup FILE first.", "FILE"});
    parser.addPositionalArgument("world", "Import the world file with the Setup.", "[WORLD]");
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    describe(parser);
    CommandLine line;
    // parse() only reports an error, where process() would print it and end the program.
    if (!parser.parse(arguments)) {
        line.error = parser.errorText();
        return line;
    }
    line.help = parser.isSet("help");
    const QStringList worlds = parser.positionalArguments();
    if (worlds.size() > 1) {
        line.error = "At most one world file: " + worlds.join(' ');
        return line;
    }
    line.setupFile = parser.value("setup");
    // value(0) gives an empty string when no world was named, where at(0) would need an element.
    line.worldFile = worlds.value(0);
    return line;
}

QString commandLineUsage() {
    QCommandLineParser parser;
    describe(parser);
    return parser.helpText();
}

} // namespace halvane
