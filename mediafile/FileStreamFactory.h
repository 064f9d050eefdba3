#pragma once

#include "framlith/mediafile/IFileStream.h"

// Makes FileStream objects; holds no state.
class FileStreamFactory : public IFileStreamFactory {
public:
    std::unique_ptr<IFileStream> create() override;
};
