// Compiled by the layering tests with one library's include path and
// PROBE_HEADER naming a header: it compiles exactly when that library may
// include the header.
#include PROBE_HEADER
