/*
 * Hands each caller a new, unopened FileStream as an IFileStream.
 */
#include "framlith/mediafile/FileStreamFactory.h"

#include "framlith/mediafile/FileStream.h"

std::unique_ptr<IFileStream> FileStreamFactory::create() { return std::make_unique<FileStream>(); }
