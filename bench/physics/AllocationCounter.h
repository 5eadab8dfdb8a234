#pragma once

// Every allocation through operator new in this program is counted, so that a benchmark can
// report how many its steady state makes.
long allocationCount();
