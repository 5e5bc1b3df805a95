/*
 * Supplies the process id that keeps file names of test processes running together apart.
 */
#include "TempFile.h"

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

namespace lx {

unsigned long TempFile::Pid() {
#ifdef _WIN32
    return static_cast<unsigned long>(_getpid());
#else
    return static_cast<unsigned long>(getpid());
#endif
}

}  // namespace lx
