#pragma once

#include <vector>

namespace zerlok::sim {

// The weights of a Gaussian blur of deviation `sigma` in pixels, reaching 2.5 sigma (at least one
// pixel) to either side of the centre and summing to one.
std::vector<double> gaussianKernel(double sigma);

} // namespace zerlok::sim
