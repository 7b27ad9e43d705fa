#pragma once

namespace sys {

// Hands back to the system the memory the allocator keeps after it was
// freed. glibc's allocator keeps freed pages inside its heap, resident, for
// later requests, and gives back on its own only what lies at the heap's
// top; after a large amount is freed at once (a long list gone) the process
// would go on holding it. Does nothing with a C library without such a call.
void releaseFreedMemory();

} // namespace sys
