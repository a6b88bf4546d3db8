/*
 * Hands the command line to the client and exits with its result.
 */
#include "app/boot/client.h"

int main(int argc, char** argv) { return vostrel::RunClient(argc, argv); }
