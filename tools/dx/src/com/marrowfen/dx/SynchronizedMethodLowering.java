package com.marrowfen.dx;

import static org.objectweb.asm.Opcodes.*;

import org.objectweb.asm.Type;
import org.objectweb.asm.tree.AbstractInsnNode;
import org.objectweb.asm.tree.InsnList;
import org.objectweb.asm.tree.InsnNode;
import org.objectweb.asm.tree.LabelNode;
import org.objectweb.asm.tree.LdcInsnNode;
import org.objectweb.asm.tree.MethodNode;
import org.objectweb.asm.tree.TryCatchBlockNode;
import org.objectweb.asm.tree.VarInsnNode;

/**
 * Dalvik runs a method flagged synchronized without taking the lock (the flag only lives on
 * for reflection), so the lock is made explicit: enter at the start, exit before every
 * return, and exit then rethrow from a catch-all around the whole body.
 */
final class SynchronizedMethodLowering {
    private SynchronizedMethodLowering() {
    }

    static void apply(String owner, MethodNode method) {
        int lock = method.maxLocals;
        int thrown = lock + 1;
        InsnList body = method.instructions;
        for (AbstractInsnNode insn : body.toArray()) {
            if (insn.getOpcode() >= IRETURN && insn.getOpcode() <= RETURN) {
                body.insertBefore(insn, exitLock(lock));
            }
        }
        LabelNode start = new LabelNode();
        LabelNode end = new LabelNode();
        LabelNode handler = new LabelNode();
        InsnList prologue = new InsnList();
        if ((method.access & ACC_STATIC) != 0) {
            prologue.add(new LdcInsnNode(Type.getObjectType(owner)));
        } else {
            prologue.add(new VarInsnNode(ALOAD, 0));
        }
        prologue.add(new InsnNode(DUP));
        prologue.add(new VarInsnNode(ASTORE, lock));
        prologue.add(new InsnNode(MONITORENTER));
        prologue.add(start);
        body.insert(prologue);
        body.add(end);
        body.add(handler);
        body.add(new VarInsnNode(ASTORE, thrown));
        body.add(exitLock(lock));
        body.add(new VarInsnNode(ALOAD, thrown));
        body.add(new InsnNode(ATHROW));
        method.tryCatchBlocks.add(new TryCatchBlockNode(start, end, handler, null));
        method.maxLocals += 2;
        method.maxStack = Math.max(method.maxStack, 2);
    }

    private static InsnList exitLock(int lock) {
        InsnList exit = new InsnList();
        exit.add(new VarInsnNode(ALOAD, lock));
        exit.add(new InsnNode(MONITOREXIT));
        return exit;
    }
}
