/*
 * Samples the bell curve at whole pixels and divides by the sum, so that a blur keeps the overall
 * brightness; sigma must be above zero.
 */
#include "sim/GaussianKernel.h"

#include <algorithm>
#include <cmath>

namespace zerlok::sim {

std::vector<double> gaussianKernel(double sigma)
{
    // Sigma 1 gives radius 3 and so 7 weights.
    const int radius = std::max(1, static_cast<int>(std::ceil(2.5 * sigma)));
    std::vector<double> kernel(static_cast<std::size_t>(2 * radius + 1));
    double sum = 0;
    for (int k = -radius; k <= radius; ++k)
        sum += kernel[static_cast<std::size_t>(k + radius)] = std::exp(-k * k / (2 * sigma * sigma));
    for (double& k : kernel)
        k /= sum;
    return kernel;
}

} // namespace zerlok::sim
