/*
 * Supplies the writer's help text as one string literal with static storage, so the returned
 * pointer stays valid for the whole process and must not be freed.
 */
#include "plugins/writer/WriterHelpText.h"

namespace kqxWriterPlugin {

const char* helpText() {
    return "Tolvane Media Systems: a plug-in for the compositing host.\r\n"
           "For writing the .9qx and .kqx file formats as used by the Tolvane media server.\r\n"
           "Notes:\r\n"
           "The host requires the output extension of every file writer plug-in to begin with a letter, "
           "as .tga and .dpx do and .9qx does not.\r\n"
           " These files are therefore called .kqx files. \r\n"
           "This writer can output .kqx or .9qx files.";
}

}  // namespace kqxWriterPlugin
