/*
 * Declares the interfaces of a frame chain. Sinks take ownership of the frames pushed to them,
 * sources connect to one sink, and controls start and stop. A filter is both a source and a sink,
 * and a destination sink also lets its owner take the frame back.
 */
#pragma once

#include <memory>

#include "framlith/frame/ImageFrame.h"

using Tolvane::IFrame;

class IFrameSink {
public:
    virtual ~IFrameSink() = default;
    virtual void onNewFrame(std::unique_ptr<IFrame> frame) = 0;
};

class IFrameSource {
public:
    virtual ~IFrameSource() = default;
    virtual void connect(IFrameSink* frameSink) = 0;
    virtual void disconnect(IFrameSink* frameSink) = 0;
};

class IFrameControl {
public:
    virtual ~IFrameControl() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
};

class IFrameFilter : public IFrameSource, public IFrameSink {};

class IFrameSinkDestination : public IFrameSink {
public:
    virtual std::unique_ptr<IFrame> takeFrame() = 0;
};
