package com.marrowfen.tool.host;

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

    public static void agentmain(String options, Instrumentation instrumentation) {
        instrumentation.addTransformer(new RewritingAgent());
        installed = true;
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
