package com.marrowfen.tool.host;

import java.net.URL;
import java.net.URLClassLoader;
import java.util.List;

/**
 * A fresh loader over one step's class path, standing where the JVM's application class loader
 * would, so that no static state survives from one step to the next. Above it is only the
 * platform loader; of the host's classes it lends out just StepHooks. It has no name: stack
 * traces would print a named loader before each frame, where java's own prints none.
 */
final class StepClassLoader extends URLClassLoader {
    static {
        registerAsParallelCapable();
    }

    private static final String HOOKS = StepHooks.class.getName();

    final Step step;

    StepClassLoader(List<URL> classPath, Step step) {
        super(classPath.toArray(new URL[0]), getPlatformClassLoader());
        this.step = step;
    }

    @Override
    protected Class<?> loadClass(String name, boolean resolve) throws ClassNotFoundException {
        return name.equals(HOOKS) ? StepHooks.class : super.loadClass(name, resolve);
    }

    /** The step loader that defined this class, directly or through a loader the step made; null if none. */
    static StepClassLoader enclosing(Class<?> type) {
        return enclosing(type.getClassLoader());
    }

    static StepClassLoader enclosing(ClassLoader loader) {
        for (ClassLoader ancestor = loader; ancestor != null; ancestor = ancestor.getParent()) {
            if (ancestor instanceof StepClassLoader stepLoader) {
                return stepLoader;
            }
        }
        return null;
    }
}
