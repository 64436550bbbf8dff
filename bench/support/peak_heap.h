#pragma once

#include <cstddef>

// Heap use of a benchmark program, counted by the replacement of the global
// operator new and delete in peak_heap.cpp (link the target
// tavrinor_bench_peak_heap). Measures one piece of work:
//   PeakHeap::Scope scope;
//   work();
//   const std::size_t bytes = scope.peakAbove();  // highest use above the start
namespace PeakHeap {

std::size_t current();

class Scope {
public:
    Scope();
    // The highest heap use since construction, less the use at construction.
    std::size_t peakAbove() const;

private:
    std::size_t m_start;
};

}  // namespace PeakHeap
