#pragma once

// The stand-in SDK is one shared library that the host and every plug-in module link, so that
// registrations from all modules land in one registry; its classes must stay visible although
// the project builds with hidden visibility.
#define HOSTSDK_API __attribute__((visibility("default")))
