#pragma once

namespace vostrel {

/// The whole client, from its command line to its exit status. A process runs it once.
int RunClient(int argc, const char* const* argv);

}  // namespace vostrel
