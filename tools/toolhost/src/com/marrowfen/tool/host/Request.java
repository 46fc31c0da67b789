package com.marrowfen.tool.host;

import java.util.List;

/** One step as the desktop program sent it, still as bytes: the program, its arguments, its extra environment. */
record Request(byte[] program, List<byte[]> arguments, List<byte[]> environment) {
}
