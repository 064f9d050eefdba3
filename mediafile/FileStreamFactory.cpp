#include "mediafile/FileStreamFactory.h"

#include "mediafile/FileStream.h"

std::unique_ptr<IFileStream> FileStreamFactory::create() { return std::make_unique<FileStream>(); }
