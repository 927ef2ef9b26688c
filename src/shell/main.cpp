// Stand-in until the start-up lands.
#include "shell/main.h"
namespace shell {
int main() { return 0; }
}  // namespace shell
