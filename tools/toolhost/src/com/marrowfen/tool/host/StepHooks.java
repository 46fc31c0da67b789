package com.marrowfen.tool.host;

import java.io.IOException;
import java.io.InputStream;
import java.net.URL;
import java.util.Enumeration;
import java.util.Map;
import java.util.Objects;

/**
 * What a step's rewritten code calls in place of the JVM-wide System.exit, Runtime.exit and halt,
 * System.getenv and the system class loader. The only class of the host a step can see. Each hook
 * finds its step through the class loader of the class that called it, so a thread left over from
 * an earlier step never touches the current one.
 */
public final class StepHooks {
    private static final StackWalker CALLERS = StackWalker.getInstance(StackWalker.Option.RETAIN_CLASS_REFERENCE);

    private StepHooks() {
    }

    public static void exit(int status) {
        end(CALLERS.getCallerClass(), status);
    }

    public static void exit(Runtime runtime, int status) {
        Objects.requireNonNull(runtime);
        end(CALLERS.getCallerClass(), status);
    }

    public static void halt(Runtime runtime, int status) {
        Objects.requireNonNull(runtime);
        end(CALLERS.getCallerClass(), status);
    }

    public static String getenv(String name) {
        StepClassLoader loader = StepClassLoader.enclosing(CALLERS.getCallerClass());
        return loader != null ? loader.step.getenv(name) : System.getenv(name);
    }

    public static Map<String, String> getenv() {
        StepClassLoader loader = StepClassLoader.enclosing(CALLERS.getCallerClass());
        return loader != null ? loader.step.getenv() : System.getenv();
    }

    public static ClassLoader getSystemClassLoader() {
        return systemLoaderOf(CALLERS.getCallerClass());
    }

    public static URL getSystemResource(String name) {
        return systemLoaderOf(CALLERS.getCallerClass()).getResource(name);
    }

    public static InputStream getSystemResourceAsStream(String name) {
        return systemLoaderOf(CALLERS.getCallerClass()).getResourceAsStream(name);
    }

    public static Enumeration<URL> getSystemResources(String name) throws IOException {
        return systemLoaderOf(CALLERS.getCallerClass()).getResources(name);
    }

    private static void end(Class<?> caller, int status) {
        StepClassLoader loader = StepClassLoader.enclosing(caller);
        if (loader != null) {
            loader.step.exit(status);
        }
        throw new StepExit(status);
    }

    private static ClassLoader systemLoaderOf(Class<?> caller) {
        StepClassLoader loader = StepClassLoader.enclosing(caller);
        return loader != null ? loader : ClassLoader.getSystemClassLoader();
    }
}
