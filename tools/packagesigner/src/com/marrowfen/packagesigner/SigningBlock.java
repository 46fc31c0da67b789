package com.marrowfen.packagesigner;

import com.android.apksig.ApkSignerEngine;
import com.android.apksig.DefaultApkSignerEngine;
import com.android.apksig.internal.apk.ApkSigningBlockUtils;
import com.android.apksig.internal.apk.ContentDigestAlgorithm;
import com.android.apksig.internal.apk.SignatureAlgorithm;
import com.android.apksig.internal.apk.v2.V2SchemeSigner;
import com.android.apksig.internal.apk.v3.V3SchemeSigner;
import com.android.apksig.internal.util.Pair;
import com.android.apksig.util.DataSource;
import com.android.apksig.util.RunnablesExecutor;

import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.util.ArrayList;
import java.util.EnumSet;
import java.util.List;
import java.util.Map;
import java.util.Set;

/**
 * The APK Signing Block with the v2 and v3 signatures, and the zero padding that goes before it.
 * Both schemes sign the same content digests, yet apksig's engine computes them once for each: here
 * they are computed once, on every core, and handed to apksig's own block generators with the
 * engine's own signer configurations. Those are not apksig's public interface, so where this apksig
 * lacks them the engine makes the block its own way, at the cost of the second pass.
 */
final class SigningBlock {
    final int padding;
    final byte[] bytes;

    private SigningBlock(int padding, byte[] bytes) {
        this.padding = padding;
        this.bytes = bytes;
    }

    /** `entries`: the package up to the central directory; `endRecord`: the end record that names it. */
    static SigningBlock of(DefaultApkSignerEngine engine, DataSource entries, DataSource centralDirectory, DataSource endRecord)
            throws Exception {
        SharedDigestGenerators generators = SharedDigestGenerators.find();
        if (generators != null) {
            return generators.block(engine, entries, centralDirectory, endRecord);
        }
        ApkSignerEngine.OutputApkSigningBlockRequest2 request = engine.outputZipSections2(entries, centralDirectory, endRecord);
        request.done();
        engine.outputDone();
        return new SigningBlock(request.getPaddingSizeBeforeApkSigningBlock(), request.getApkSigningBlock());
    }

    private static final class SharedDigestGenerators {
        private final Method v2Configs;
        private final Method v3Configs;
        private final Method v2Block;
        private final Method v3Block;

        private SharedDigestGenerators(Method v2Configs, Method v3Configs, Method v2Block, Method v3Block) {
            this.v2Configs = v2Configs;
            this.v3Configs = v3Configs;
            this.v2Block = v2Block;
            this.v3Block = v3Block;
        }

        static SharedDigestGenerators find() {
            try {
                Method v2Configs = DefaultApkSignerEngine.class.getDeclaredMethod("createV2SignerConfigs", boolean.class);
                Method v3Configs = DefaultApkSignerEngine.class.getDeclaredMethod("createV3SignerConfigs", boolean.class);
                Method v2Block = V2SchemeSigner.class.getDeclaredMethod("generateApkSignatureSchemeV2Block", List.class, Map.class,
                        boolean.class);
                Method v3Block = V3SchemeSigner.class.getDeclaredMethod("generateApkSignatureSchemeV3Block", List.class, Map.class);
                for (Method method : new Method[] {v2Configs, v3Configs, v2Block, v3Block}) {
                    method.setAccessible(true);
                }
                return new SharedDigestGenerators(v2Configs, v3Configs, v2Block, v3Block);
            } catch (NoSuchMethodException | RuntimeException e) {
                return null;
            }
        }

        /** As the engine's outputZipSections2 makes it, with padding: one pass of digests instead of two. */
        @SuppressWarnings("unchecked")
        SigningBlock block(DefaultApkSignerEngine engine, DataSource entries, DataSource centralDirectory, DataSource endRecord)
                throws Exception {
            Pair<DataSource, Integer> padded = ApkSigningBlockUtils.generateApkSigningBlockPadding(entries, true);
            DataSource paddedEntries = padded.getFirst();
            DataSource movedEndRecord = ApkSigningBlockUtils.copyWithModifiedCDOffset(paddedEntries, endRecord);
            List<ApkSigningBlockUtils.SignerConfig> v2 = (List<ApkSigningBlockUtils.SignerConfig>) invoke(v2Configs, engine, true);
            List<ApkSigningBlockUtils.SignerConfig> v3 = (List<ApkSigningBlockUtils.SignerConfig>) invoke(v3Configs, engine, true);
            Set<ContentDigestAlgorithm> algorithms = EnumSet.noneOf(ContentDigestAlgorithm.class);
            for (List<ApkSigningBlockUtils.SignerConfig> configs : List.of(v2, v3)) {
                for (ApkSigningBlockUtils.SignerConfig config : configs) {
                    for (SignatureAlgorithm algorithm : config.signatureAlgorithms) {
                        algorithms.add(algorithm.getContentDigestAlgorithm());
                    }
                }
            }
            Map<ContentDigestAlgorithm, byte[]> digests = ApkSigningBlockUtils.computeContentDigests(
                    RunnablesExecutor.MULTI_THREADED, algorithms, paddedEntries, centralDirectory, movedEndRecord);
            List<Pair<byte[], Integer>> schemes = new ArrayList<>();
            schemes.add((Pair<byte[], Integer>) invoke(v2Block, null, v2, digests, true));
            schemes.add((Pair<byte[], Integer>) invoke(v3Block, null, v3, digests));
            return new SigningBlock(padded.getSecond(), ApkSigningBlockUtils.generateApkSigningBlock(schemes));
        }

        private static Object invoke(Method method, Object target, Object... arguments) throws Exception {
            try {
                return method.invoke(target, arguments);
            } catch (InvocationTargetException e) {
                throw e.getCause() instanceof Exception ? (Exception) e.getCause() : e;
            }
        }
    }
}
