#pragma once
// Counts what a process holds of the system's objects, for leak checks in tests and benchmarks: kernel handles,
// GDI objects, windows and threads, before and after some work.
//
// Wine answers 0 from GetGuiResources and GetProcessHandleCount, so where those report nothing the tables are
// probed instead: every small handle value is asked (GetHandleInformation, GetObjectType), which finds the same
// objects, as Wine hands out handles from the bottom of its tables. Windows are counted by enumeration (top-level,
// child and message-only windows of this process), threads from a tool-help snapshot, on Windows and Wine alike.

#include <ostream>
#include <string>

namespace lx::test {

struct TProcessResources {
    int KernelHandles = 0;
    int GdiObjects = 0;
    int Windows = 0;
    int Threads = 0;

    bool operator==(const TProcessResources&) const = default;
};

TProcessResources CountProcessResources();
// "handles 12, GDI 30, windows 2, threads 1", for failure messages.
std::string ToString(const TProcessResources& resources);
inline void PrintTo(const TProcessResources& resources, std::ostream* os) {
    *os << ToString(resources);
}

}  // namespace lx::test
