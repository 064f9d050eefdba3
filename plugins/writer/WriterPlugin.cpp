// What the writer module gives the host when it is loaded: one writer description.
#include "plugins/writer/WriterPlugin.h"

#include "framlith/frame/InstallMemoryPool.h"
#include "plugins/writer/kqxWriterFXK.h"

namespace kqxWriterPlugin {

// Each file type ends with a NUL and the list with an empty entry (the literal's own NUL).
const char* const fileTypes = "kqx\0k9qx\0";

DD::Image::Writer* createWriter(DD::Image::Write* write) {
    Framlith::installMemoryPool();
    return new kqxWriterFXK(write);
}

}  // namespace kqxWriterPlugin

namespace {

DD::Image::Writer::Description registerWriterPlugin() {
    return DD::Image::Writer::Description(kqxWriterPlugin::fileTypes, kqxWriterPlugin::createWriter, nullptr);
}

}  // namespace

const DD::Image::Writer::Description writerDescription = registerWriterPlugin();
