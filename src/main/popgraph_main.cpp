#include "main/windowed.h"

int main() {
  return pop::RunWindowed(pop::Program::Popgraph);
}
