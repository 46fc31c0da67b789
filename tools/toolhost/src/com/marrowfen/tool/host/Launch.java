package com.marrowfen.tool.host;

import java.net.URL;
import java.util.List;
import java.util.Map;

/**
 * A java command the host can run itself: the class path (and java.class.path as the command
 * named it), the main class, its arguments, and the environment entries on top of the host's.
 */
record Launch(List<URL> classPath, String classPathProperty, String mainClass, List<String> arguments,
        Map<String, String> environment) {
}
