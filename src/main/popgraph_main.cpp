#include "main/windowed.h"

int main(int argc, char** argv) {
  return pop::RunWindowed(pop::Program::Popgraph, argc, argv);
}
