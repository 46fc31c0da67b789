package com.marrowfen.tool.host;

import java.io.IOException;
import java.io.InputStream;
import java.lang.instrument.ClassFileTransformer;
import java.lang.instrument.Instrumentation;
import java.security.ProtectionDomain;

/**
 * Started by java before the host's main, through the jar's Launcher-Agent-Class: it sees every
 * class a step loads before it is defined and points its hooked calls at StepHooks. This keeps
 * the step loaders plain URLClassLoaders (packages, code sources, manifests and closing as java's
 * own loader has them) instead of loaders that read and define classes themselves.
 */
public final class RewritingAgent implements ClassFileTransformer {
    private static volatile boolean installed;

    private RewritingAgent() {
    }

    public static void agentmain(String options, Instrumentation instrumentation) throws IOException {
        loadRewritingClasses();
        instrumentation.addTransformer(new RewritingAgent());
        installed = true;
    }

    /**
     * Loads every class that rewriting uses before the transformer is in place: a class first
     * loaded inside transform() would be handed to transform() again, which newer JVMs refuse as
     * a class circularity. StepHooks itself calls System.getenv, so rewriting it touches all of them.
     */
    private static void loadRewritingClasses() throws IOException {
        StepClassLoader.enclosing(RewritingAgent.class);
        try (InputStream hooks = StepHooks.class.getResourceAsStream("StepHooks.class")) {
            byte[] classFile = hooks.readAllBytes();
            if (!HookedCalls.mayCall(classFile) || HookedCalls.rewrite(classFile) == null) {
                throw new IllegalStateException("the class rewriting misses StepHooks' own getenv calls");
            }
        }
    }

    static boolean isInstalled() {
        return installed;
    }

    @Override
    public byte[] transform(ClassLoader loader, String name, Class<?> redefined, ProtectionDomain domain, byte[] classFile) {
        if (redefined != null || StepClassLoader.enclosing(loader) == null || !HookedCalls.mayCall(classFile)) {
            return null;
        }
        try {
            return HookedCalls.rewrite(classFile);
        } catch (RuntimeException | LinkageError e) {
            // Left as it is, the class could end the whole host; an empty class file makes
            // defining it fail instead, and the step fails with that error.
            System.err.println("toolhost: cannot rewrite class " + name + ": " + e);
            return new byte[0];
        }
    }
}
